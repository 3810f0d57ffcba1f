// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmTorDr.h"

#include "gui/BusyPointer.h"
#include "gui/QtText.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace swimreg::gui {

namespace {

// What a folder list entry carries: the folder it opens, and whether it is the current folder or
// one above it.
constexpr int pathRole = Qt::UserRole;
// Kept on each item so a refreshed list can be compared with new entries without reading the
// indented display text, and so the current folder can be found again by currentFolderRow.
constexpr int openRole = Qt::UserRole + 1;

// Returns the same pointer it was given, so a control can be created, named and stored in one
// expression.
template<class Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The caption comes as a UTF-16 literal, so the Japanese captions need no conversion from a narrow
// string.
QLabel* label(const char* name, const char16_t* caption)
{
    auto* l = named(new QLabel(QString::fromUtf16(caption)), name);
    return l;
}

// Converts each text with toQ, keeping the order; the result is compared with a control's contents
// to decide whether the control must be rebuilt.
QStringList toQList(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& t : texts)
        list.append(toQ(t));
    return list;
}

// Reads one data role from every row in order, so a list can be compared either by its display
// text or by the folder paths stored on its items; an empty list gives an empty result.
QStringList itemTexts(const QListWidget* list, int role)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->data(role).toString());
    return texts;
}

// The combo box counterpart, read by display text, used to skip rebuilding a box whose entries are
// already the same.
QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

void setTextIfChanged(QLineEdit* edit, const QString& text)
{
    // Setting the same text again would move the caret of a box being typed in.
    if (edit->text() != text)
        edit->setText(text);
}

// The entries of a folder list as the old folder lists showed them: the folders from the drive's
// root down to the current one, then the current folder's sub-folders, each indented one step
// further. Each entry carries the folder it opens.
struct FolderEntry {
    // The indentation (two spaces per level) plus the folder's name; only the drive's root keeps
    // its trailing backslash.
    QString shown;
    QString path;
    bool open = false;
};

// For a current path C:\A\B with one sub-folder X this gives "C:\" (path C:\), "  A" (C:\A), "
// B" (C:\A\B), all open, then "      X" (C:\A\B\X), not open. With an empty current path no open
// entries appear and each sub-folder path begins with a lone backslash.
std::vector<FolderEntry> folderEntries(
    const std::string& current, const std::vector<std::string>& subfolders)
{
    std::vector<FolderEntry> entries;
    const QString path = toQ(current);
    // Skipping empty parts means doubled or trailing backslashes add no blank levels.
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString walked;
    int depth = 0;
    for (const QString& part : parts) {
        walked += part + QLatin1Char('\\');
        // The first part keeps its backslash in the stored path; deeper folders drop theirs, so a
        // path built from them never ends in a separator.
        const QString folder = depth == 0 ? walked : walked.chopped(1);
        entries.push_back(
            {QString(depth * 2, QLatin1Char(' ')) + (depth == 0 ? walked : part), folder, true});
        ++depth;
    }
    const QString base = path.endsWith(QLatin1Char('\\')) ? path : path + QLatin1Char('\\');
    for (const auto& name : subfolders)
        entries.push_back(
            {QString(depth * 2, QLatin1Char(' ')) + toQ(name), base + toQ(name), false});
    return entries;
}

// The row of the current folder: the last of the open ones, as the old folder lists marked it.
int currentFolderRow(const QListWidget* dir)
{
    // Searches from the end because the open entries come first and the deepest of them is the
    // current folder; an empty list, or one with no open entry, gives -1.
    for (int row = dir->count() - 1; row >= 0; --row) {
        if (dir->item(row)->data(openRole).toBool())
            return row;
    }
    return -1;
}

} // namespace

// m_dialogs is declared before m_logic, so it is built first and m_logic gets a reference to a
// live object; controls are built before signals are connected to them. Nothing is shown until
// start() runs.
frmTorDr::frmTorDr(store::WorkingValues& wv, const platform::Clock& clock,
    platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_dialogs(std::make_unique<NormalPointerDialogs>(dialogs))
    , m_logic(wv, clock, *m_dialogs)
{
    setObjectName(QStringLiteral("frmTorDr"));
    setWindowTitle(toQ(startup::StartWindow::caption));
    buildControls();
    connectEvents();
}

frmTorDr::~frmTorDr()
{
    // The year box loses the focus while the controls go away, after the logic is gone.
    txtNendo->disconnect(this);
}

void frmTorDr::buildControls()
{
    // Registration, transfer and entry data side by side, each a drive list over a folder list;
    // the entry data has the pattern and the file list beside its folders.
    Label1 = label("Label1", u"登録データ");
    Label2 = label("Label2", u"転送データ");
    Label4 = label("Label4", u"申込データ");
    Drive1 = named(new QComboBox, "Drive1");
    Drive2 = named(new QComboBox, "Drive2");
    Drive3 = named(new QComboBox, "Drive3");
    Dir1 = named(new QListWidget, "Dir1");
    Dir2 = named(new QListWidget, "Dir2");
    Dir3 = named(new QListWidget, "Dir3");
    // Index i in these two arrays is the list number the logic receives and answers for
    // (driveChosen, folderChosen, folderPath, subfolders), so each column's drive list and folder
    // list must sit at the same index.
    m_driveLists = {Drive1, Drive2, Drive3};
    m_folderLists = {Dir1, Dir2, Dir3};
    for (auto* dir : m_folderLists) {
        dir->setMinimumSize(170, 190);
        // The folder lists are watched so Backspace can be caught in eventFilter.
        dir->installEventFilter(this);
    }
    cboPatt3 = named(new QComboBox, "cboPatt3");
    // The order of these entries matters: the box index goes to patternChosen and comes back from
    // patternIndex.
    for (auto pattern : startup::StartWindow::patterns())
        cboPatt3->addItem(toQ(pattern));
    File3 = named(new QListWidget, "File3");
    File3->setMinimumSize(150, 190);
    lblFile3 = named(new QLabel, "lblFile3");
    lblFile3->setFrameShape(QFrame::Panel);
    lblFile3->setFrameShadow(QFrame::Sunken);
    // Six pixels above the font height leave room for the sunken frame.
    lblFile3->setMinimumHeight(lblFile3->fontMetrics().height() + 6);
    // A long name is cut rather than widen the window; the tip shows it whole.
    lblFile3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* folders = new QGridLayout;
    folders->setHorizontalSpacing(10);
    const std::array<QLabel*, 3> headings {Label1, Label2, Label4};
    for (int i = 0; i < 3; ++i) {
        folders->addWidget(headings[static_cast<std::size_t>(i)], 0, i);
        folders->addWidget(m_driveLists[static_cast<std::size_t>(i)], 1, i);
        folders->addWidget(m_folderLists[static_cast<std::size_t>(i)], 2, i);
    }
    folders->addWidget(cboPatt3, 1, 3);
    folders->addWidget(File3, 2, 3);
    // The label spans the last two columns, under the entry folders and the file list.
    folders->addWidget(lblFile3, 3, 2, 1, 2);
    for (int c = 0; c < 4; ++c)
        folders->setColumnStretch(c, 1);

    // Mode, web address with the year, login and groups.
    frmWeb = named(new QGroupBox, "frmWeb");
    optWeb[0] = named(new QRadioButton(QStringLiteral("ﾛｰｶﾙ")), "optWeb0");
    optWeb[1] = named(new QRadioButton(QStringLiteral("ｲﾝﾀｰﾈｯﾄ")), "optWeb1");
    // Button ids 0 and 1 are the mode numbers the logic uses; idClicked passes them to modeChosen,
    // and refreshWebControls checks optWeb[webMode()].
    m_modeGroup = new QButtonGroup(this);
    auto* modes = new QHBoxLayout(frmWeb);
    for (int i = 0; i < 2; ++i) {
        m_modeGroup->addButton(optWeb[static_cast<std::size_t>(i)], i);
        modes->addWidget(optWeb[static_cast<std::size_t>(i)]);
    }
    modes->addStretch();

    cboWeb = named(new QComboBox, "cboWeb");
    cboWeb->setEditable(true);
    // The list holds what dr_web.ctl holds; Enter must not add entries of its own.
    cboWeb->setInsertPolicy(QComboBox::NoInsert);
    cboWeb->setMinimumWidth(300);
    // Watched so leaving the address box, or the password box below, reports webListLeft.
    cboWeb->installEventFilter(this);
    txtNendo = named(new QLineEdit, "txtNendo");
    // Wide enough for five digits plus a margin.
    txtNendo->setFixedWidth(
        txtNendo->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    lblWeb = named(new QLabel, "lblWeb");
    lblWeb->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblWeb->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    Label3 = label("Label3", u"ｸﾗﾌﾞ");
    Label5 = label("Label5", u"ﾊﾟｽﾜｰﾄﾞ");
    txtPassO = named(new QLineEdit, "txtPassO");
    txtPassW = named(new QLineEdit, "txtPassW");
    txtPassW->setEchoMode(QLineEdit::Password);
    txtPassW->installEventFilter(this);
    Label3->setBuddy(txtPassO);
    Label5->setBuddy(txtPassW);

    lstKen = named(new QListWidget, "lstKen");
    lstKen->setMinimumWidth(150);
    lstKen->setMaximumHeight(110);

    auto* web = new QGridLayout;
    web->addWidget(frmWeb, 0, 0, 1, 5);
    web->addWidget(cboWeb, 1, 0, 1, 4);
    web->addWidget(txtNendo, 1, 4);
    web->addWidget(lblWeb, 2, 0, 1, 5);
    web->addWidget(Label3, 3, 0);
    web->addWidget(txtPassO, 3, 1);
    web->addWidget(Label5, 3, 2);
    web->addWidget(txtPassW, 3, 3, 1, 2);
    web->setColumnStretch(1, 1);
    web->setColumnStretch(3, 1);

    lblVersion = named(new QLabel, "lblVersion");
    // Carriage returns become line feeds so the label breaks lines. main reads this label's text
    // to hand the version to the main window.
    lblVersion->setText(toQ(m_logic.versionText()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    cmdToro = named(new QPushButton(QStringLiteral("登録")), "cmdToro");
    cmdOwari = named(new QPushButton(QStringLiteral("終")), "cmdOwari");
    for (auto* button : {cmdToro, cmdOwari}) {
        // Enter presses the button that has the focus.
        button->setAutoDefault(true);
        button->setMinimumSize(80, 32);
    }

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdToro);
    buttons->addWidget(cmdOwari);
    buttons->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(web, 3);
    bottom->addSpacing(10);
    bottom->addWidget(lstKen, 1);
    bottom->addSpacing(10);
    bottom->addLayout(buttons);

    lblHint = named(new QLabel, "lblHint");
    lblHint->setWordWrap(true);
    lblHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette hintColours = lblHint->palette();
    hintColours.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    lblHint->setPalette(hintColours);

    auto* footer = new QHBoxLayout;
    footer->addWidget(lblVersion);
    footer->addSpacing(20);
    footer->addWidget(lblHint, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folders);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    layout->addLayout(footer);

    // Through the folders, the entry file, then mode and login, ending on the two buttons.
    const std::vector<QWidget*> order {Drive1, Dir1, Drive2, Dir2, Drive3, Dir3, cboPatt3, File3,
        optWeb[0], optWeb[1], cboWeb, txtNendo, txtPassO, txtPassW, lstKen, cmdToro, cmdOwari};
    // Chains each control to the next, giving the order in the list above.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmTorDr::connectEvents()
{
    for (int i = 0; i < 3; ++i) {
        QComboBox* drive = m_driveLists[static_cast<std::size_t>(i)];
        connect(drive, &QComboBox::activated, this, [this, i, drive](int index) {
            const QString letter = drive->itemText(index);
            // An empty entry has no letter to pass; otherwise only its first character goes to the
            // logic.
            if (letter.isEmpty())
                return;
            handle([&] { m_logic.driveChosen(i, letter.at(0).toLatin1()); });
        });
        QListWidget* dir = m_folderLists[static_cast<std::size_t>(i)];
        // Double-click and Enter open a folder, as in a file dialog.
        connect(dir, &QListWidget::itemActivated, this, [this, i](QListWidgetItem* item) {
            // The stored path is used, not the display text, which carries indentation and, for
            // sub-folders, only the name.
            const std::string path = fromQ(item->data(pathRole).toString());
            handle([&] { m_logic.folderChosen(i, path); });
        });
    }
    // Refreshing blocks this list's signals, so only a selection made by the operator reaches
    // fileChosen.
    connect(File3, &QListWidget::itemSelectionChanged, this, [this] {
        const auto selected = File3->selectedItems();
        if (selected.isEmpty())
            return;
        const std::string name = fromQ(selected.front()->text());
        handle([&] { m_logic.fileChosen(name); });
    });
    connect(cboPatt3, &QComboBox::activated, this,
        [this](int index) { handle([&] { m_logic.patternChosen(index); }); });
    connect(m_modeGroup, &QButtonGroup::idClicked, this, [this](int index) {
        // Clicking the mode already in effect does nothing, so the group list is not fetched
        // again.
        if (index == m_logic.webMode())
            return;
        // Web mode fetches the group list from the server.
        BusyPointer busy;
        handle([&] { m_logic.modeChosen(index); });
    });
    connect(txtNendo, &QLineEdit::textEdited, this,
        [this](const QString& text) { handle([&] { m_logic.yearChanged(fromQ(text)); }); });
    // Fires on Enter and when the box loses the focus, after the typed text has gone to
    // yearChanged.
    connect(txtNendo, &QLineEdit::editingFinished, this, [this] {
        BusyPointer busy;
        handle([&] { m_logic.yearLeft(); });
    });
    connect(cboWeb, &QComboBox::activated, this,
        [this](int index) { handle([&] { m_logic.webAddressChosen(index); }); });
    connect(cboWeb->lineEdit(), &QLineEdit::textEdited, this,
        [this](const QString& text) { handle([&] { m_logic.webTextEdited(fromQ(text)); }); });
    connect(txtPassO, &QLineEdit::textEdited, this,
        [this](const QString& text) { handle([&] { m_logic.clubCodeEdited(fromQ(text)); }); });
    connect(txtPassW, &QLineEdit::textEdited, this,
        [this](const QString& text) { handle([&] { m_logic.passwordEdited(fromQ(text)); }); });
    connect(lstKen, &QListWidget::itemSelectionChanged, this, [this] {
        const auto selected = lstKen->selectedItems();
        if (selected.isEmpty())
            return;
        const int row = lstKen->row(selected.front());
        handle([&] { m_logic.prefectureChosen(row); });
    });
    connect(cmdToro, &QPushButton::clicked, this, [this] {
        // Stays Stay if go() throws, since handle reports the error. The busy pointer's scope ends
        // before handleOutcome, so it is gone before this window closes or the main window opens.
        auto outcome = startup::Outcome::Stay;
        {
            BusyPointer busy;
            handle([&] { outcome = m_logic.go(); });
        }
        handleOutcome(outcome);
    });
    // end() runs without handle, so an exception from it is not reported here.
    connect(cmdOwari, &QPushButton::clicked, this, [this] { handleOutcome(m_logic.end()); });
}

bool frmTorDr::start()
{
    // Starts as Quit so that a start() that throws, reported by handle, makes this return false.
    auto outcome = startup::Outcome::Quit;
    handle([&] { outcome = m_logic.start(); });
    return outcome != startup::Outcome::Quit;
}

// Every error kind is caught and shown as a message, and refresh runs afterwards in every case, so
// the controls always show the logic's state after an event, even a failed one.
void frmTorDr::handle(const std::function<void()>& event)
{
    try {
        event();
    } catch (const platform::Error& e) {
        m_dialogs->tell(
            "Err No." + std::to_string(e.number()) + "です", startup::StartWindow::caption);
    } catch (const std::exception& e) {
        m_dialogs->tell(e.what(), startup::StartWindow::caption);
    } catch (...) {
        m_dialogs->tell("予期しないエラーです", startup::StartWindow::caption);
    }
    refresh();
}

void frmTorDr::handleOutcome(startup::Outcome outcome)
{
    switch (outcome) {
    case startup::Outcome::Stay:
        break;
    case startup::Outcome::OpenMainWindow:
        // Set before close() so closeEvent neither calls end() nor emits endProgram while the main
        // window takes over.
        m_handingOver = true;
        emit openMainWindow();
        close();
        break;
    case startup::Outcome::Quit:
        close();
        break;
    }
}

void frmTorDr::closeEvent(QCloseEvent* event)
{
    // Reached both from close() and from the window's own close button. Unless the main window is
    // taking over, the logic is ended and endProgram is emitted; main connects that signal to
    // quitting with a queued connection.
    if (!m_handingOver) {
        m_logic.end();
        emit endProgram();
    }
    event->accept();
}

bool frmTorDr::eventFilter(QObject* watched, QEvent* event)
{
    // Only the web address box and the password box report leaving the web list.
    if (event->type() == QEvent::FocusOut && (watched == cboWeb || watched == txtPassW)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The drop-down list and a message box take the focus only for a moment.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            handle([&] { m_logic.webListLeft(); });
    } else if (event->type() == QEvent::KeyPress) {
        // Backspace in a folder list goes up one folder.
        for (int i = 0; i < 3; ++i) {
            QListWidget* dir = m_folderLists[static_cast<std::size_t>(i)];
            if (watched != dir || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Backspace)
                continue;
            const int current = currentFolderRow(dir);
            // Row 0 is the drive's root and has no parent, and -1 means no open row; either way
            // nothing is chosen, yet the key is still swallowed below.
            if (current > 0) {
                const std::string parent = fromQ(dir->item(current - 1)->data(pathRole).toString());
                handle([&] { m_logic.folderChosen(i, parent); });
            }
            // Returning true keeps the list from handling Backspace itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Each control is rebuilt only when its contents differ, keeping scroll position and selection,
// and is updated under a signal blocker so setting it does not fire the handlers in connectEvents
// and loop back into the logic.
void frmTorDr::refresh()
{
    const QStringList drives = toQList(m_logic.drives());
    for (int i = 0; i < 3; ++i) {
        QComboBox* drive = m_driveLists[static_cast<std::size_t>(i)];
        const QSignalBlocker block(drive);
        if (itemTexts(drive) != drives) {
            drive->clear();
            drive->addItems(drives);
        }
        // findText gives -1 for a drive not in the list, which leaves the box with no current
        // entry.
        drive->setCurrentIndex(drive->findText(toQ(m_logic.drive(i))));
        refreshFolderList(i);
    }
    {
        const QSignalBlocker block(cboPatt3);
        cboPatt3->setCurrentIndex(m_logic.patternIndex());
    }
    refreshFileList();
    lblFile3->setText(toQ(m_logic.fileLabel()));
    lblFile3->setToolTip(lblFile3->text());
    lblHint->setText(toQ(m_logic.hint()));

    const bool local = m_logic.localControlsEnabled();
    // The three drive lists, folder lists, pattern, file list and file label are enabled or
    // disabled together by the one flag.
    for (QWidget* w :
        {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Drive2),
            static_cast<QWidget*>(Drive3), static_cast<QWidget*>(Dir1), static_cast<QWidget*>(Dir2),
            static_cast<QWidget*>(Dir3), static_cast<QWidget*>(cboPatt3),
            static_cast<QWidget*>(File3), static_cast<QWidget*>(lblFile3)})
        w->setEnabled(local);

    refreshWebControls();
}

void frmTorDr::refreshFolderList(int list)
{
    QListWidget* dir = m_folderLists[static_cast<std::size_t>(list)];
    const auto entries = folderEntries(m_logic.folderPath(list), m_logic.subfolders(list));
    // Rows are compared by stored path and open flag; any difference in count or content rebuilds
    // the whole list.
    bool same = dir->count() == static_cast<int>(entries.size());
    for (int row = 0; same && row < dir->count(); ++row) {
        const auto& e = entries[static_cast<std::size_t>(row)];
        same = dir->item(row)->data(pathRole).toString() == e.path
            && dir->item(row)->data(openRole).toBool() == e.open;
    }
    // Blocks the list's signals while it is rebuilt and its current row is set.
    const QSignalBlocker block(dir);
    if (!same) {
        dir->clear();
        for (const auto& e : entries) {
            auto* item = new QListWidgetItem(
                style()->standardIcon(e.open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon),
                e.shown);
            item->setData(pathRole, e.path);
            item->setData(openRole, e.open);
            dir->addItem(item);
        }
    }
    // Marks the deepest open folder; -1 from an empty list clears the current row.
    dir->setCurrentRow(currentFolderRow(dir));
}

void frmTorDr::refreshFileList()
{
    const QStringList files = toQList(m_logic.files());
    const QSignalBlocker block(File3);
    if (itemTexts(File3, Qt::DisplayRole) != files) {
        File3->clear();
        File3->addItems(files);
    }
    // The chosen file stays marked; a remembered name that is not in the folder marks nothing.
    const auto found = File3->findItems(toQ(m_logic.fileLabel()), Qt::MatchExactly);
    // An empty label counts as no file chosen, even if the list held an entry with an empty name.
    if (found.isEmpty() || m_logic.fileLabel().empty())
        File3->clearSelection();
    else
        File3->setCurrentItem(found.front());
}

void frmTorDr::refreshWebControls()
{
    const auto& web = m_logic.webList();
    {
        const QSignalBlocker block(m_modeGroup);
        // webMode() indexes the two-entry array directly, so it must be 0 or 1.
        optWeb[static_cast<std::size_t>(m_logic.webMode())]->setChecked(true);
    }
    setTextIfChanged(txtNendo, toQ(m_logic.year()));
    {
        const QSignalBlocker block(cboWeb);
        const QStringList entries = toQList(web.entries());
        if (itemTexts(cboWeb) != entries) {
            cboWeb->clear();
            cboWeb->addItems(entries);
        }
        // Only a changed index is set again, so the same selection is not reapplied on every
        // refresh.
        if (cboWeb->currentIndex() != web.selectedIndex())
            cboWeb->setCurrentIndex(web.selectedIndex());
        // The editable text is set after the index, because choosing an entry replaces the text
        // and the logic's text may differ from the entry.
        setTextIfChanged(cboWeb->lineEdit(), toQ(web.text()));
    }
    setTextIfChanged(txtPassO, toQ(web.clubCode()));
    setTextIfChanged(txtPassW, toQ(web.password()));
    lblWeb->setText(toQ(m_logic.webBaseAddress()));
    lblWeb->setToolTip(lblWeb->text());

    {
        const QSignalBlocker block(lstKen);
        const QStringList groups = toQList(m_logic.prefectureList());
        if (itemTexts(lstKen, Qt::DisplayRole) != groups) {
            lstKen->clear();
            lstKen->addItems(groups);
        }
    }
    // Enabling is done outside the blocker and on every refresh, whether or not the groups were
    // rebuilt.
    lstKen->setEnabled(m_logic.prefectureListEnabled());
}

} // namespace swimreg::gui

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmKozin.h"

#include "gui/BusyPointer.h"
#include "gui/ClickableLabel.h"
#include "gui/Controls.h"
#include "gui/EntryBox.h"
#include "gui/QtText.h"
#include "gui/frmInsatu.h"
#include "gui/frmKanriBasho.h"
#include "gui/frmKanriDan.h"
#include "gui/frmKanriken.h"
#include "gui/frmKensaku.h"
#include "gui/frmRShuse.h"
#include "gui/frmRank.h"
#include "register/CommandReports.h"
#include "store/Codes.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace swimreg::gui {

namespace {

// Captions of the stroke groups of the record grid, in event order.
constexpr std::array<const char16_t*, 5> kStrokeCaptions {
    u"自由形", u"背泳ぎ", u"平泳ぎ", u"バタフライ", u"個人メドレｰ"};
constexpr std::array<const char16_t*, 4> kGridHeadings {
    u"  記  録", u"   樹 立 日", u"   樹 立 場 所", u" 樹 立 時 所 属"};
// The five affiliation boxes top to bottom and the lblIdx caption of each.
constexpr std::array<int, 5> kAffiliationLabels {3, 6, 4, 5, 7};
// Fixed size in pixels of the photo box; refresh scales each picture into the box's contents
// rectangle and keeps its aspect ratio.
constexpr int kPhotoWidth = 120;
constexpr int kPhotoHeight = 150;

// Builds a label with fixed text from a UTF-16 literal and gives it the object name `name`, which
// is converted as Latin-1, so plain ASCII names suit it.
QLabel* caption(const char* name, const char16_t* text)
{
    return named(new QLabel(QString::fromUtf16(text)), QString::fromLatin1(name));
}

// A box as wide as `columns` half-width characters, the byte width of its field.
QLineEdit* box(const QString& name, int columns)
{
    // The box is an EntryBox rather than a plain QLineEdit, so connectEntryBoxes can cast it back
    // and hook its Enter, arrow and focus-left signals.
    auto* edit = named(new EntryBox, name);
    const QFontMetrics metrics(edit->font());
    // The width is the advance of `columns` zeros in the box's own font, plus 10 pixels. For
    // example, txtBango with 7 columns gets the width of "0000000" plus 10.
    edit->setFixedWidth(metrics.horizontalAdvance(QString(columns, QLatin1Char('0'))) + 10);
    return edit;
}

// A label as wide as `columns` half-width characters, whatever it shows: the controls beside it
// never move.
QLabel* valueLabel(const QString& name, int columns)
{
    auto* label = named(new QLabel, name);
    const QFontMetrics metrics(label->font());
    // The label is given a fixed width, so a longer text is cut at the label's edge instead of
    // pushing the neighbouring controls aside; it pads 4 pixels where a box pads 10.
    label->setFixedWidth(metrics.horizontalAdvance(QString(columns, QLatin1Char('0'))) + 4);
    return label;
}

// Every box is filled through this during refresh. setText replaces the whole content, so whatever
// was typed into a box and not yet handed to the logic is overwritten on each refresh.
void placeText(QLineEdit* edit, const std::string& text)
{
    edit->setText(toQ(text));
    // Typing then goes in front of the value shown.
    edit->setCursorPosition(0);
}

// refresh calls this for each markable box on every pass, so the yellow marking always follows the
// view's keyFields rather than any earlier state.
void markKey(QLineEdit* edit, bool key)
{
    // An empty palette gives the box the window's normal colours back.
    QPalette palette;
    if (key)
        palette.setColor(QPalette::Base, Qt::yellow);
    edit->setPalette(palette);
}

} // namespace

// m_dialogs wraps the given dialogs in NormalPointerDialogs before m_logic is built from
// *m_dialogs, so the logic only ever talks to the wrapper. Members initialise in declaration
// order, so this needs m_dialogs declared before m_logic.
frmKozin::frmKozin(
    store::WorkingValues& wv, platform::Clock clock, platform::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(std::make_unique<NormalPointerDialogs>(dialogs))
    , m_logic(wv, *m_dialogs, clock)
{
    setObjectName(QStringLiteral("frmKozin"));
    setWindowTitle(toQ(reg::MainWindow::caption));
    // The order matters: every widget must exist before the menus and connections refer to it, and
    // setEntryOrder needs every box it chains already built.
    buildControls();
    buildMenus();
    // connectEvents also fills m_boxes through connectEntryBoxes; focusBox and the destructor both
    // walk that list.
    connectEvents();
    connectMenuCommands();
    setEntryOrder();
}

frmKozin::~frmKozin()
{
    // Focus changes while the controls go away must not reach the logic, which is gone first.
    for (const auto& [edit, box] : m_boxes)
        edit->disconnect(this);
}

void frmKozin::buildControls()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    // tabKen starts with no tabs. refresh adds and removes tabs until they match the captions in
    // the view.
    tabKen = named(new QTabBar, QStringLiteral("tabKen"));
    tabKen->setUsesScrollButtons(true);
    tabKen->setExpanding(false);
    tabKen->setDrawBase(true);
    layout->addWidget(tabKen);

    layout->addWidget(buildPersonalFrame());

    tabSuiro = named(new QTabBar, QStringLiteral("tabSuiro"));
    tabSuiro->setExpanding(false);
    // The course tabs are fixed captions; after this, only the selected index changes, and refresh
    // sets it from the view.
    for (const std::string_view course : reg::MainWindow::courseTabs)
        tabSuiro->addTab(toQ(course));
    layout->addWidget(tabSuiro);
    layout->addWidget(buildRecordGrid());

    // The notice stays hidden until refresh finds a non-empty web notice in the view.
    lblWebNotice = named(new QLabel, QStringLiteral("lblWebNotice"));
    lblWebNotice->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblWebNotice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblWebNotice->hide();
    layout->addWidget(lblWebNotice);
    auto* footer = new QHBoxLayout;
    lblToro = named(new QLabel, QStringLiteral("lblToro"));
    lblMosi = named(new QLabel, QStringLiteral("lblMosi"));
    lblTenso = named(new QLabel, QStringLiteral("lblTenso"));
    for (QLabel* folder : {lblToro, lblMosi, lblTenso}) {
        folder->setFrameShape(QFrame::Panel);
        folder->setFrameShadow(QFrame::Sunken);
        // A long folder is cut, not the window widened; the tip shows it whole.
        folder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        footer->addWidget(folder, 1);
    }
    chkPreview
        = named(new QCheckBox(QStringLiteral("印刷プレビュー")), QStringLiteral("chkPreview"));
    // The check starts from the stored preview setting; connectMenuCommands stores each toggle
    // back through setPreviewWanted.
    chkPreview->setChecked(previewWanted());
    footer->addWidget(chkPreview);
    lblVersion = named(new QLabel, QStringLiteral("lblVersion"));
    footer->addWidget(lblVersion);
    layout->addLayout(footer);
    setCentralWidget(central);

    lblStatus = named(new QLabel, QStringLiteral("lblStatus"));
    // However long the line, the window keeps its width: the label is cut, the tip holds all.
    lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The status text is selectable, so it can be copied.
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(lblStatus, 1);
    statusBar()->setSizeGripEnabled(false);
}

// Builds the group box with three columns side by side: the competitor grid, the grid of sports,
// addresses and months, and the photo column with its buttons and position line. Frame1 is
// returned for the caller to place.
QWidget* frmKozin::buildPersonalFrame()
{
    Frame1 = named(new QGroupBox, QStringLiteral("Frame1"));
    auto* frame = new QHBoxLayout(Frame1);
    frame->setContentsMargins(6, 4, 6, 4);

    // The clickable captions are made first. The personal grid places lblIdx[0] to lblIdx[2] on
    // its first three rows, and each affiliation row picks its caption through kAffiliationLabels.
    for (std::size_t i = 0; i < lblIdx.size(); ++i) {
        lblIdx[i]
            = named(new ClickableLabel(toQ(reg::MainWindow::sortLabels[i])), indexed("lblIdx", i));
    }

    // Who: number, names, birth, sex, grade and the five affiliations.
    auto* who = new QGridLayout;
    who->setHorizontalSpacing(6);
    who->setVerticalSpacing(3);
    // The column counts follow the field widths: 7 for the number, 16 for each name, 10 for the
    // birth date, 2 for sex and 4 for the grade.
    txtBango = box(QStringLiteral("txtBango"), 7);
    txtNamae = box(QStringLiteral("txtNamae"), 16);
    txtKanamei = box(QStringLiteral("txtKanamei"), 16);
    txtSeinen = box(QStringLiteral("txtSeinen"), 10);
    txtSei = box(QStringLiteral("txtSei"), 2);
    txtGakunen = box(QStringLiteral("txtGakunen"), 4);
    lblNamae = caption("lblNamae", u"名前");
    lblsex = caption("lblsex", u"性別");
    lblGak = caption("lblGak", u"学年");
    // These value labels show text derived by the logic; refresh fills them from the competitor
    // display and never lets the user edit them.
    lblTosi = valueLabel(QStringLiteral("lblTosi"), 4);
    lblSei = valueLabel(QStringLiteral("lblSei"), 3);
    lblGakunen = valueLabel(QStringLiteral("lblGakunen"), 4);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(txtBango);
    numberRow->addSpacing(12);
    numberRow->addWidget(lblNamae);
    numberRow->addWidget(txtNamae);
    numberRow->addStretch();
    // Row 0 holds lblIdx[0], then a sub-row of the number box, the name caption and the name box
    // spanning grid columns 1 to 3.
    who->addWidget(lblIdx[0], 0, 0);
    who->addLayout(numberRow, 0, 1, 1, 3);
    who->addWidget(lblIdx[1], 1, 0);
    who->addWidget(txtKanamei, 1, 1, 1, 3, Qt::AlignLeft);
    auto* birthRow = new QHBoxLayout;
    birthRow->addWidget(txtSeinen);
    birthRow->addWidget(lblTosi);
    birthRow->addSpacing(6);
    birthRow->addWidget(lblsex);
    birthRow->addWidget(txtSei);
    birthRow->addWidget(lblSei);
    birthRow->addSpacing(6);
    birthRow->addWidget(lblGak);
    birthRow->addWidget(txtGakunen);
    birthRow->addWidget(lblGakunen);
    birthRow->addStretch();
    who->addWidget(lblIdx[2], 2, 0);
    who->addLayout(birthRow, 2, 1, 1, 3);
    // Rows 3 to 7 hold the five affiliations, each as a box plus two value labels. The row caption
    // comes from kAffiliationLabels: for example, i = 1 sits on row 4 under lblIdx[6].
    for (std::size_t i = 0; i < txtShozoku.size(); ++i) {
        txtShozoku[i] = box(indexed("txtShozoku", i), 5);
        lblShozoku[i] = valueLabel(indexed("lblShozoku", i), 12);
        lblKanshozoku[i] = valueLabel(indexed("lblKanshozoku", i), 6);
        const int row = 3 + static_cast<int>(i);
        who->addWidget(lblIdx[static_cast<std::size_t>(kAffiliationLabels[i])], row, 0);
        who->addWidget(txtShozoku[i], row, 1);
        who->addWidget(lblShozoku[i], row, 2);
        who->addWidget(lblKanshozoku[i], row, 3);
    }
    // Row 8 is empty and takes any spare height, so the rows above stay packed at the top.
    who->setRowStretch(8, 1);
    frame->addLayout(who);
    frame->addSpacing(10);

    // Sports, addresses and months.
    auto* where = new QGridLayout;
    where->setHorizontalSpacing(6);
    where->setVerticalSpacing(3);
    lblShubetu = caption("lblShubetu", u"種別");
    // Label2 is the caption row above the sport check boxes; the check boxes below are sized so
    // that each one sits under its part of this caption.
    Label2 = caption("Label2", u"泳  飛  球  シ  日  Ｏ");
    auto* sports = new QHBoxLayout;
    sports->setSpacing(0);
    // Each box under its sport: the caption gives every sport four half-width columns.
    const int sportWidth = QFontMetrics(Label2->font()).horizontalAdvance(QStringLiteral("0000"));
    // One check box is made per discipline, each as wide as four zeros in Label2's font, so box k
    // lines up under the k-th cell of the caption. The tooltip gives the discipline name from
    // store::kDisciplineNames.
    for (std::size_t k = 0; k < chkShubetu.size(); ++k) {
        chkShubetu[k] = named(new QCheckBox, indexed("chkShubetu", k));
        chkShubetu[k]->setFixedWidth(sportWidth);
        chkShubetu[k]->setToolTip(toQ(store::kDisciplineNames[k]));
        sports->addWidget(chkShubetu[k]);
    }
    sports->addStretch();
    where->addWidget(lblShubetu, 0, 0, 2, 1);
    where->addWidget(Label2, 0, 1, 1, 4);
    where->addLayout(sports, 1, 1, 1, 4);

    Label3 = caption("Label3", u"自宅");
    Label4 = caption("Label4", u"勤務先");
    // Label6 and Label7 hold one postal mark and one TEL caption for each of the two address
    // blocks.
    for (std::size_t a = 0; a < 2; ++a) {
        Label6[a] = caption("Label6", u"〒");
        Label7[a] = caption("Label7", u"TEL");
    }
    txtZYuu = box(QStringLiteral("txtZYuu"), 8);
    txtZDen = box(QStringLiteral("txtZDen"), 13);
    txtZZusho1 = box(QStringLiteral("txtZZusho1"), 26);
    txtZZusho2 = box(QStringLiteral("txtZZusho2"), 26);
    txtKYuu = box(QStringLiteral("txtKYuu"), 8);
    txtKDen = box(QStringLiteral("txtKDen"), 13);
    txtKZusho1 = box(QStringLiteral("txtKZusho1"), 26);
    txtKZusho2 = box(QStringLiteral("txtKZusho2"), 26);
    // For each address block, the title spans three rows. The first row holds the postal mark,
    // postal box, TEL mark and telephone box, and the two address lines run full width below it.
    const struct {
        QLabel* title;
        QLabel* postMark;
        QLineEdit* post;
        QLabel* telMark;
        QLineEdit* tel;
        QLineEdit* line1;
        QLineEdit* line2;
    } addresses[] = {
        {Label3, Label6[0], txtZYuu, Label7[0], txtZDen, txtZZusho1, txtZZusho2},
        {Label4, Label6[1], txtKYuu, Label7[1], txtKDen, txtKZusho1, txtKZusho2},
    };
    // The address blocks start under the two sport rows and take three rows each, so home uses
    // rows 2 to 4 and work rows 5 to 7. That leaves row at 8 for the months line, with row 9
    // stretching.
    int row = 2;
    for (const auto& a : addresses) {
        where->addWidget(a.title, row, 0, 3, 1, Qt::AlignTop);
        where->addWidget(a.postMark, row, 1);
        where->addWidget(a.post, row, 2);
        where->addWidget(a.telMark, row, 3, Qt::AlignRight);
        where->addWidget(a.tel, row, 4);
        where->addWidget(a.line1, row + 1, 2, 1, 3);
        where->addWidget(a.line2, row + 2, 2, 1, 3);
        row += 3;
    }
    lblShoribi = caption("lblShoribi", u"処理日");
    lblTavoru = caption("lblTavoru", u"登録月");
    Label1 = caption("Label1", u"ＩＤ発行");
    txtShoribi = box(QStringLiteral("txtShoribi"), 7);
    txtTavoru = box(QStringLiteral("txtTavoru"), 7);
    txtIdbi = box(QStringLiteral("txtIdbi"), 7);
    // The processing month is set elsewhere: the box shows it and is part of the tab order.
    txtShoribi->setReadOnly(true);
    // The months line pairs each caption with its box, in the order processing month, registration
    // month, ID issue.
    auto* months = new QHBoxLayout;
    for (const auto& [label, edit] :
        {std::pair {lblShoribi, txtShoribi}, {lblTavoru, txtTavoru}, {Label1, txtIdbi}}) {
        months->addWidget(label);
        months->addWidget(edit);
        months->addSpacing(6);
    }
    months->addStretch();
    where->addLayout(months, row, 0, 1, 5);
    where->setRowStretch(row + 1, 1);
    frame->addLayout(where);
    frame->addSpacing(10);

    // The photo, the buttons and the position line.
    auto* photo = new QVBoxLayout;
    // The photo box has a fixed size and a frame, so it keeps its place whether or not a picture
    // or the no-photo text is shown.
    imgKozin = named(new QLabel, QStringLiteral("imgKozin"));
    imgKozin->setFixedSize(kPhotoWidth, kPhotoHeight);
    imgKozin->setFrameShape(QFrame::Box);
    imgKozin->setAlignment(Qt::AlignCenter);
    photo->addWidget(imgKozin, 0, Qt::AlignHCenter);
    auto* photoRow = new QHBoxLayout;
    txtImgNo = box(QStringLiteral("txtImgNo"), 5);
    txtImgNo->setReadOnly(true); // the photo number is not edited in this window
    chkImg = named(new QCheckBox(QStringLiteral("写真表示")), QStringLiteral("chkImg"));
    photoRow->addWidget(txtImgNo);
    photoRow->addWidget(chkImg);
    photoRow->addStretch();
    photo->addLayout(photoRow);
    cmdShinki = named(new QPushButton(QStringLiteral("新規")), QStringLiteral("cmdShinki"));
    cmdSakujo = named(new QPushButton(QStringLiteral("削除")), QStringLiteral("cmdSakujo"));
    // cmdDown shows ∧ and calls stepBack, while cmdUp shows ∨ and calls stepForward; the captions
    // and names are kept as they are.
    cmdDown = named(new QPushButton(QStringLiteral("∧")), QStringLiteral("cmdDown"));
    cmdUp = named(new QPushButton(QStringLiteral("∨")), QStringLiteral("cmdUp"));
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdShinki, 0, 0);
    buttons->addWidget(cmdSakujo, 0, 1);
    buttons->addWidget(cmdDown, 1, 0);
    buttons->addWidget(cmdUp, 1, 1);
    photo->addLayout(buttons);
    // Room for the longest position line, so that the window keeps its width as it changes.
    lblKensu = valueLabel(QStringLiteral("lblKensu"), 36);
    lblKensu->setAlignment(Qt::AlignCenter);
    photo->addWidget(lblKensu, 0, Qt::AlignHCenter);
    photo->addStretch();
    frame->addLayout(photo);
    // The trailing stretch keeps the three columns at their natural widths on the left of the
    // frame.
    frame->addStretch();
    return Frame1;
}

// Event e goes on grid row 1 + e % 11, in half e / 11, and each half starts at grid column half *
// 7. The right half therefore begins at column 7, and column 6 is the gap. For example, event 13
// lands on row 3 in columns 7 to 12.
QWidget* frmKozin::buildRecordGrid()
{
    frmKiroku = named(new QGroupBox, QStringLiteral("frmKiroku"));
    auto* grid = new QGridLayout(frmKiroku);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Rows 0-10 on the left, 11-21 on the right; each half has a stroke, a distance and the four
    // boxes, and a gap column between the halves.
    constexpr int kRowsPerHalf = 11;
    constexpr int kColumnsPerHalf = 6;
    for (int half = 0; half < 2; ++half) {
        const int column = half * (kColumnsPerHalf + 1);
        // The headings sit in row 0 at the half's column offsets 2 to 5, over the record, date,
        // place and affiliation boxes.
        for (std::size_t h = 0; h < kGridHeadings.size(); ++h)
            grid->addWidget(new QLabel(QString::fromUtf16(kGridHeadings[h])), 0,
                column + 2 + static_cast<int>(h));
    }
    // Column 6 is the gap between the halves, and it is at least 16 pixels wide.
    grid->setColumnMinimumWidth(kColumnsPerHalf, 16);
    // Each stroke caption goes in the half's first column, on the row of the group's first event,
    // placed the same way as the event rows. kStrokeCaptions is indexed by the same g, so the two
    // tables must keep the same length and order.
    for (std::size_t g = 0; g < store::kStrokeGroups.size(); ++g) {
        const store::StrokeGroup& group = store::kStrokeGroups[g];
        const int half = group.first / kRowsPerHalf;
        grid->addWidget(new QLabel(QString::fromUtf16(kStrokeCaptions[g])),
            1 + group.first % kRowsPerHalf, half * (kColumnsPerHalf + 1));
    }
    for (std::size_t e = 0; e < txtKiroku.size(); ++e) {
        const int event = static_cast<int>(e);
        const int row = 1 + event % kRowsPerHalf;
        const int column = (event / kRowsPerHalf) * (kColumnsPerHalf + 1);
        // The distance for each event comes from store::eventDistance and sits right-aligned in
        // the column just before the record box.
        auto* distance = new QLabel(QString::number(store::eventDistance(event)));
        distance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(distance, row, column + 1);
        txtKiroku[e] = box(indexed("txtKiroku", e), 8);
        txtKizitu[e] = box(indexed("txtKizitu", e), 10);
        txtBasho[e] = box(indexed("txtBasho", e), 12);
        txtSho[e] = box(indexed("txtSho", e), 12);
        grid->addWidget(txtKiroku[e], row, column + 2);
        grid->addWidget(txtKizitu[e], row, column + 3);
        grid->addWidget(txtBasho[e], row, column + 4);
        grid->addWidget(txtSho[e], row, column + 5);
    }
    // Column 13, after the right half, takes the spare width, so both halves stay at their natural
    // size.
    grid->setColumnStretch(2 * kColumnsPerHalf + 1, 1);
    return frmKiroku;
}

void frmKozin::buildMenus()
{
    QMenuBar* bar = menuBar();
    // menu adds a submenu to a menu, item adds an action to a menu, and top adds a menu to the
    // menu bar; each one names the new object.
    const auto menu = [](QMenu* parent, const char* name, const char16_t* text) {
        return named(parent->addMenu(QString::fromUtf16(text)), QString::fromLatin1(name));
    };
    const auto item = [](QMenu* parent, const char* name, const char16_t* text) {
        return named(parent->addAction(QString::fromUtf16(text)), QString::fromLatin1(name));
    };
    const auto top = [&](const char* name, const char16_t* text) {
        return named(bar->addMenu(QString::fromUtf16(text)), QString::fromLatin1(name));
    };

    mnuMaint = top("mnuMaint", u"ﾒﾝﾃﾅﾝｽ");
    mnuKanriken = item(mnuMaint, "mnuKanriken", u"管理県");
    mnuDantaiItem = item(mnuMaint, "mnuDantaiItem", u"登録団体");
    mnuBashoItem = item(mnuMaint, "mnuBashoItem", u"競技場所");

    mnuCheck = top("mnuCheck", u"ﾀﾞﾌﾞﾘﾁｪｯｸ");
    mnuCheckB = item(mnuCheck, "mnuCheckB", u"番号");
    mnuCheckQ = item(mnuCheck, "mnuCheckQ", u"旧番号");
    mnuCheckK = item(mnuCheck, "mnuCheckK", u"フリカナ");
    mnuCheckT = item(mnuCheck, "mnuCheckT", u"生年月日");
    mnuCheckChosei = item(mnuCheck, "mnuCheckChosei", u"調整");
    mnuCheckChosei1 = item(mnuCheck, "mnuCheckChosei1", u"調整（団体）");

    mnuPrint = top("mnuPrint", u"印刷");
    mnuDanItem = item(mnuPrint, "mnuDanItem", u"団体データ");
    mnuIndItem = item(mnuPrint, "mnuIndItem", u"個人データ");
    mnuRankItem = item(mnuPrint, "mnuRankItem", u"ランキング");

    mnuTenso = top("mnuTenso", u"転送");
    mnuIportItem = menu(mnuTenso, "mnuIportItem", u"入力");
    mnuInMosi = menu(mnuIportItem, "mnuInMosi", u"申込（mos tor）");
    mnuInMk = item(mnuInMosi, "mnuInMk", u"個人");
    mnuInMd = item(mnuInMosi, "mnuInMd", u"団体");
    mnuInThaku = item(mnuIportItem, "mnuInThaku", u"競技個人（kek）");
    mnuEportItem = item(mnuTenso, "mnuEportItem", u"出力");
    mEscm = item(mnuTenso, "mEscm", u"SCM連携データ");

    // 索引 and 終わり are actions placed straight on the menu bar, so a click runs them with no
    // drop-down.
    mnuSakuin = named(bar->addAction(QStringLiteral("索引")), QStringLiteral("mnuSakuin"));

    mnuRely = top("mnuRely", u"リレー");
    mnuRIn = item(mnuRely, "mnuRIn", u"転送入力");
    mnuRCho = item(mnuRely, "mnuRCho", u"調整");
    mnuRShuse = item(mnuRely, "mnuRShuse", u"メンテナンス");
    mnuRPrn = item(mnuRely, "mnuRPrn", u"印刷");

    mnuShoki = top("mnuShoki", u"初期化");
    mnuShokiKiro = item(mnuShoki, "mnuShokiKiro", u"記録");

    mnuEnd = named(bar->addAction(QStringLiteral("終わり")), QStringLiteral("mnuEnd"));
}

// Nearly every handler goes through runCommand, so each one reports errors and refreshes the
// window. The double-click search and the arrow keys are the exceptions: the search runs its own
// commands, and the arrows only move focus.
void frmKozin::connectEvents()
{
    connect(tabKen, &QTabBar::currentChanged, this,
        [this](int tab) { runCommand([&] { m_logic.prefectureTabClicked(tab); }); });
    connect(tabKen, &QTabBar::tabBarDoubleClicked, this,
        [this](int) { runCommand([&] { m_logic.prefectureTabDoubleClicked(); }); });
    // The previous course is read from the view before the command runs. The tab bar already shows
    // the new tab, but the view still holds the old one, because refresh sets the index with
    // signals blocked.
    connect(tabSuiro, &QTabBar::currentChanged, this, [this](int) {
        const int previous = m_logic.view().tabSuiroSelected;
        runCommand([&] { m_logic.courseTabClicked(previous); });
    });
    for (std::size_t i = 0; i < lblIdx.size(); ++i) {
        const int label = static_cast<int>(i);
        connect(lblIdx[i], &ClickableLabel::clicked, this,
            [this, label] { runCommand([&] { m_logic.sortLabelClicked(label); }); });
        connect(
            lblIdx[i], &ClickableLabel::doubleClicked, this, [this, label] { openSearch(label); });
    }
    connect(chkImg, &QCheckBox::clicked, this,
        [this](bool checked) { runCommand([&] { m_logic.photoToggled(checked); }); });
    for (std::size_t k = 0; k < chkShubetu.size(); ++k) {
        const int sport = static_cast<int>(k);
        connect(chkShubetu[k], &QCheckBox::clicked, this, [this, sport](bool checked) {
            runCommand([&] { m_logic.sportClicked(sport, checked); });
        });
    }
    // Focus moves to the number box only when newCompetitor reports that it started, and that
    // happens after runCommand has refreshed the boxes.
    connect(cmdShinki, &QPushButton::clicked, this, [this] {
        bool started = false;
        runCommand([&] { started = m_logic.newCompetitor(); });
        if (started)
            focusBox({reg::BoxKind::txtBango});
    });
    connect(cmdSakujo, &QPushButton::clicked, this,
        [this] { runCommand([this] { m_logic.deleteCompetitor(); }); });
    connect(cmdDown, &QPushButton::clicked, this,
        [this] { runCommand([this] { m_logic.stepBack(); }); });
    connect(cmdUp, &QPushButton::clicked, this,
        [this] { runCommand([this] { m_logic.stepForward(); }); });
    connectEntryBoxes();
}

// Builds m_boxes, pairing each EntryBox with its reg::Box identity: the single boxes carry only a
// kind, while affiliations and record rows also carry their index.
void frmKozin::connectEntryBoxes()
{
    using reg::BoxKind;
    const std::pair<QLineEdit*, BoxKind> single[] = {
        {txtBango, BoxKind::txtBango},
        {txtNamae, BoxKind::txtNamae},
        {txtKanamei, BoxKind::txtKanamei},
        {txtSeinen, BoxKind::txtSeinen},
        {txtSei, BoxKind::txtSei},
        {txtGakunen, BoxKind::txtGakunen},
        {txtZYuu, BoxKind::txtZYuu},
        {txtZDen, BoxKind::txtZDen},
        {txtZZusho1, BoxKind::txtZZusho1},
        {txtZZusho2, BoxKind::txtZZusho2},
        {txtKYuu, BoxKind::txtKYuu},
        {txtKDen, BoxKind::txtKDen},
        {txtKZusho1, BoxKind::txtKZusho1},
        {txtKZusho2, BoxKind::txtKZusho2},
        {txtShoribi, BoxKind::txtShoribi},
        {txtTavoru, BoxKind::txtTavoru},
        {txtIdbi, BoxKind::txtIdbi},
        {txtImgNo, BoxKind::txtImgNo},
    };
    const auto add = [this](QLineEdit* edit, reg::Box box) {
        // qobject_cast finds the EntryBox that box() created. Every widget listed here comes from
        // box(), so none of the stored pointers is null.
        m_boxes.emplace_back(qobject_cast<EntryBox*>(edit), box);
    };
    for (const auto& [edit, kind] : single)
        add(edit, {kind});
    for (std::size_t i = 0; i < txtShozoku.size(); ++i)
        add(txtShozoku[i], {BoxKind::txtShozoku, static_cast<int>(i)});
    for (std::size_t e = 0; e < txtKiroku.size(); ++e) {
        const int row = static_cast<int>(e);
        add(txtKiroku[e], {BoxKind::txtKiroku, row});
        add(txtKizitu[e], {BoxKind::txtKizitu, row});
        add(txtBasho[e], {BoxKind::txtBasho, row});
        add(txtSho[e], {BoxKind::txtSho, row});
    }

    // Each box gets up to three links. Enter passes the text and caret to the logic and moves
    // focus to its answer, arrows are reported only by record boxes, and leaving a box writes only
    // for kinds where reg::leavingWrites is true.
    for (const auto& [edit, box] : m_boxes) {
        connect(edit, &EntryBox::enterPressed, this, [this, edit, box] {
            std::optional<reg::Box> next;
            runCommand([&] {
                // The text is read at the moment Enter is pressed, before refresh overwrites it,
                // and caretCharacters tells the logic where the caret stood.
                next = m_logic.enterPressed(box, fromQ(edit->text()), edit->caretCharacters());
            });
            // An empty answer, or a command that threw, leaves the focus where it is.
            if (next)
                focusBox(*next);
        });
        if (box.kind == BoxKind::txtKiroku) {
            edit->setReportsArrows(true);
            connect(edit, &EntryBox::arrowPressed, this,
                [this, box](bool up) { focusBox(m_logic.arrowPressed(box, up)); });
        }
        if (reg::leavingWrites(box.kind)) {
            connect(edit, &EntryBox::focusLeft, this,
                [this, box] { runCommand([&] { m_logic.boxLeft(box); }); });
        }
    }
}

// Searches m_boxes in order for an equal reg::Box and focuses the first match; a box that is not
// in the list leaves the focus unchanged.
void frmKozin::focusBox(reg::Box box)
{
    for (const auto& [edit, b] : m_boxes) {
        if (b == box) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void frmKozin::connectMenuCommands()
{
    // "調整" stays unavailable for good.
    mnuCheckChosei->setEnabled(false);
    // "出力" has no command of its own.

    connect(chkPreview, &QCheckBox::toggled, this, [](bool checked) { setPreviewWanted(checked); });
    // Each duplicate check prints through m_print, which is given this window and a callback that
    // lets the logic fill the printer for the chosen key.
    const std::pair<QAction*, exchange::DuplicateKey> checks[] = {
        {mnuCheckB, exchange::DuplicateKey::Number},
        {mnuCheckQ, exchange::DuplicateKey::OldNumber},
        {mnuCheckK, exchange::DuplicateKey::Kana},
        {mnuCheckT, exchange::DuplicateKey::Birth},
    };
    for (const auto& [action, key] : checks) {
        // An init-capture copies the structured binding, which a C++17 lambda cannot capture
        // directly, and the copy lives on after the loop ends.
        connect(action, &QAction::triggered, this, [this, key = key] {
            runCommand([&] {
                m_print(this,
                    [&](platform::Printer& printer) { m_logic.checkDuplicates(key, printer); });
            });
        });
    }
    connect(mnuCheckChosei1, &QAction::triggered, this,
        [this] { runCommand([this] { m_logic.cleanTeamSlots(); }); });
    connect(
        mEscm, &QAction::triggered, this, [this] { runCommand([this] { m_logic.exportLink(); }); });
    using Import = reg::MainWindow::Import;
    const std::pair<QAction*, Import> imports[] = {
        {mnuInMk, Import::Entries},
        {mnuInMd, Import::Teams},
        {mnuInThaku, Import::Results},
    };
    for (const auto& [action, kind] : imports) {
        connect(action, &QAction::triggered, this, [this, kind = kind] {
            // If the import throws, runCommand reports the error and refreshes the window, and an
            // entries import still goes on to offer the index rebuild.
            runCommand([&] { m_logic.importFile(kind); });
            // Asked once the window shows what the import did.
            if (kind == Import::Entries)
                runCommand([this] { m_logic.offerIndexRebuild(); });
        });
    }
    // These four windows are modeless; each open function creates its window once and brings it to
    // the front.
    connect(mnuKanriken, &QAction::triggered, this, &frmKozin::openManagedPrefectures);
    connect(mnuDantaiItem, &QAction::triggered, this, &frmKozin::openTeamList);
    connect(mnuBashoItem, &QAction::triggered, this, &frmKozin::openVenueList);
    connect(mnuRShuse, &QAction::triggered, this, &frmKozin::openRelayMaintenance);
    using Relay = reg::MainWindow::Relay;
    for (const auto& [action, kind] :
        {std::pair {mnuRIn, Relay::Input}, {mnuRCho, Relay::Adjust}, {mnuRPrn, Relay::Lists}})
        connect(action, &QAction::triggered, this,
            [this, kind = kind] { runCommand([&] { m_logic.relayCommand(kind); }); });
    connect(mnuShokiKiro, &QAction::triggered, this,
        [this] { runCommand([this] { m_logic.clearRecords(); }); });
    // When the ranking dialog closes, its last run, if there was one, is turned into a summary
    // line, and a run that stopped gets the stop form of that line.
    connect(mnuRankItem, &QAction::triggered, this, [this] {
        // The run opens other prefectures' registers through the shared register file.
        waitThenReset(
            [this] {
                return std::make_unique<frmRank>(
                    m_logic.workingValues(), *m_dialogs, m_logic.clock(), m_print, this);
            },
            [this](QDialog& window) {
                // The cast holds because the make function above always builds a frmRank.
                const auto& run = static_cast<frmRank&>(window).logic().lastRun();
                if (!run)
                    return;
                platform::CommandSummary line
                    = reg::describeRanking(run->sexFolder, run->settings, run->result, run->pages);
                m_logic.ShowCommandSummary(run->stopped ? line.stop() : line);
            });
    });
    connect(mnuIndItem, &QAction::triggered, this, [this] {
        waitThenReset([this] {
            return std::make_unique<frmInsatu>(
                m_logic.workingValues(), m_logic.clock().today(), *m_dialogs, m_print, this);
        });
    });
    connect(mnuDanItem, &QAction::triggered, this, [this] {
        waitThenReset([this] {
            return std::make_unique<frmInsatu2>(
                m_logic.workingValues(), m_logic.clock().today(), *m_dialogs, this);
        });
    });
    connect(mnuSakuin, &QAction::triggered, this,
        [this] { runCommand([this] { m_logic.rebuildIndexes(); }); });
    // m_toStartWindow decides which signal closeEvent emits, and closeEvent clears it again if the
    // close is refused.
    connect(mnuEnd, &QAction::triggered, this, [this] {
        m_toStartWindow = true;
        close();
    });
}

// Tab order runs through the personal boxes, the affiliations, both addresses and two month boxes,
// then the four boxes of each record row from left to right. The processing month, photo number,
// photo check and both tab bars come last, and each adjacent pair is chained with setTabOrder.
void frmKozin::setEntryOrder()
{
    std::vector<QWidget*> order {txtBango, txtNamae, txtKanamei, txtSeinen, txtSei, txtGakunen};
    order.insert(order.end(), txtShozoku.begin(), txtShozoku.end());
    order.insert(order.end(),
        {txtZYuu, txtZDen, txtZZusho1, txtZZusho2, txtKYuu, txtKDen, txtKZusho1, txtKZusho2,
            txtTavoru, txtIdbi});
    for (std::size_t e = 0; e < txtKiroku.size(); ++e)
        order.insert(order.end(), {txtKiroku[e], txtKizitu[e], txtBasho[e], txtSho[e]});
    order.insert(order.end(), {txtShoribi, txtImgNo, chkImg, tabSuiro, tabKen});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmKozin::start(const QString& versionCaption)
{
    // The number box takes the focus even if opening failed, since runCommand has already reported
    // the error and refreshed the window.
    runCommand([&] { m_logic.open(fromQ(versionCaption)); });
    txtBango->setFocus();
}

// Runs one command under a busy pointer and turns any exception into a message box, then shows any
// pending way-back text and always refreshes. BusyPointer is scoped to the try block, so the
// normal pointer is back before any message appears.
void frmKozin::runCommand(const std::function<void()>& command)
{
    try {
        BusyPointer busy;
        command();
    } catch (const std::exception& e) {
        // reg::failureText builds the message for a std::exception; anything else gets a fixed
        // unexpected-error line.
        m_dialogs->tell(reg::failureText(e), reg::MainWindow::caption);
        showAfterFailure();
    } catch (...) {
        m_dialogs->tell("予期しないエラーです", reg::MainWindow::caption);
        showAfterFailure();
    }
    // A batch command stopped part way: how to go back follows the error.
    if (const std::string wayBack = m_logic.takeAfterError(); !wayBack.empty())
        m_dialogs->tell(wayBack, reg::MainWindow::caption);
    // refresh runs after success and failure alike, so the widgets always show the view's latest
    // state.
    refresh();
}

void frmKozin::showAfterFailure()
{
    // What the working values hold now that the command stopped.
    try {
        // Errors here are swallowed: the first failure has already been reported, and a second
        // exception must not escape runCommand's catch handler.
        m_logic.HyjKozin();
    } catch (...) {
    }
}

// make runs inside runCommand, so a failed load leaves window empty and skips both exec and after.
// In every case the dialog is destroyed first and the logic is then reset.
void frmKozin::waitThenReset(const std::function<std::unique_ptr<QDialog>()>& make,
    const std::function<void(QDialog&)>& after)
{
    // Loading a window reads files, which can fail like any command; the reset follows anyway.
    std::unique_ptr<QDialog> window;
    runCommand([&] { window = make(); });
    if (window) {
        window->exec();
        if (after)
            after(*window);
    }
    window.reset();
    runCommand([this] { m_logic.reset(); });
}

// If the command throws, a stop summary naming `what` is shown first, and the exception is then
// rethrown so runCommand still reports it and refreshes.
void frmKozin::runBatchCommand(
    std::string_view what, const std::function<platform::CommandSummary()>& command)
{
    runCommand([&] {
        try {
            m_logic.ShowCommandSummary(command());
        } catch (...) {
            m_logic.ShowCommandSummary(platform::CommandSummary(std::string(what)).stop());
            throw;
        }
    });
}

// Shows a summary passed in from outside and refreshes at once, without runCommand's busy pointer
// or error handling.
void frmKozin::ShowCommandSummary(const platform::CommandSummary& summary)
{
    m_logic.ShowCommandSummary(summary);
    refresh();
}

// searchRequested decides whether the search opens; if it refuses or throws, nothing else runs.
// The label index goes straight in as the search key, so lblIdx 0 to 2 match the number, kana and
// birth-date keys.
void frmKozin::openSearch(int label)
{
    bool show = false;
    runCommand([&] { show = m_logic.searchRequested(label); });
    if (!show)
        return;
    frmKensaku search(m_logic.workingValues(), label, *m_dialogs, this);
    // The search dialog is modal and lives on the stack, so searchClosed runs only after it has
    // returned.
    search.exec();
    runCommand([this] { m_logic.searchClosed(); });
}

namespace {

// Shows a modeless window, raises it and activates it; on a window that is already open, this just
// brings it forward.
void toFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void frmKozin::openManagedPrefectures()
{
    // The window is made once and kept; later calls reuse it together with its single confirmed
    // connection.
    if (!m_kanriken) {
        m_kanriken = new frmKanriken(m_logic.workingValues(), *m_dialogs, this);
        // The tabs follow the confirmed flags, and the register follows the tabs.
        connect(m_kanriken, &frmKanriken::confirmed, this, [this] {
            runCommand([this] {
                m_logic.BuildPrefectureTabs();
                m_logic.reset();
            });
        });
    }
    toFront(m_kanriken);
    // The reset runs as soon as the window is shown, not when it closes; a confirmation later
    // rebuilds the tabs and resets again.
    runCommand([this] { m_logic.reset(); });
}

void frmKozin::openTeamList()
{
    if (!m_kanriDan) {
        m_kanriDan = new frmKanriDan(m_logic.workingValues(), *m_dialogs, this);
        // The team list gets this window's print route, so its printing follows the same preview
        // setting.
        m_kanriDan->setPrintRoute(m_print);
    }
    toFront(m_kanriDan);
}

void frmKozin::openVenueList()
{
    if (!m_kanriBasho)
        m_kanriBasho = new frmKanriBasho(m_logic.workingValues(), *m_dialogs, this);
    toFront(m_kanriBasho);
}

void frmKozin::openRelayMaintenance()
{
    if (!m_rShuse)
        m_rShuse = new frmRShuse(m_logic.workingValues(), *m_dialogs, this);
    toFront(m_rShuse);
}

// Copies the whole view into the widgets. Tab bar signals are blocked while their index changes,
// so refresh cannot fire tab commands and loop back into runCommand.
void frmKozin::refresh()
{
    const reg::MainView& v = m_logic.view();
    lblVersion->setText(toQ(v.lblVersion));
    lblToro->setText(toQ(v.lblToro));
    lblMosi->setText(toQ(v.lblMosi));
    lblTenso->setText(toQ(v.lblTenso));
    for (QLabel* folder : {lblToro, lblMosi, lblTenso})
        folder->setToolTip(folder->text());
    lblKensu->setText(toQ(v.lblKensu));
    lblStatus->setText(toQ(v.lblStatus));
    lblStatus->setToolTip(lblStatus->text());
    lblWebNotice->setText(toQ(v.lblWebNotice));
    lblWebNotice->setVisible(!v.lblWebNotice.empty());

    {
        const QSignalBlocker blocker(tabKen);
        // Tabs are trimmed or padded to the caption count, then every tab gets its caption and the
        // same text colour. For example, 5 tabs and 3 captions lose the last two tabs.
        const auto count = static_cast<int>(v.tabKen.captions.size());
        while (tabKen->count() > count)
            tabKen->removeTab(tabKen->count() - 1);
        while (tabKen->count() < count)
            tabKen->addTab(QString());
        // tabKenTextColour is a packed RGB value, handed over unchanged to QColor::fromRgb.
        const QColor colour = QColor::fromRgb(static_cast<QRgb>(v.tabKenTextColour));
        for (int t = 0; t < count; ++t) {
            tabKen->setTabText(t, toQ(v.tabKen.captions[static_cast<std::size_t>(t)]));
            tabKen->setTabTextColor(t, colour);
        }
        tabKen->setEnabled(v.tabKen.enabled);
        tabKen->setCurrentIndex(v.tabKenSelected);
    }
    {
        const QSignalBlocker blocker(tabSuiro);
        tabSuiro->setCurrentIndex(v.tabSuiroSelected);
    }

    // Only these five boxes can be marked as key fields; every other box keeps its default
    // palette.
    const reg::KeyFields& keys = v.keyFields;
    markKey(txtBango, keys.txtBango);
    markKey(txtKanamei, keys.txtKanamei);
    markKey(txtSeinen, keys.txtSeinen);
    markKey(txtSei, keys.txtSei);
    markKey(txtShozoku[0], keys.txtShozoku0);

    const reg::CompetitorDisplay& c = v.competitor;
    placeText(txtBango, c.txtBango);
    placeText(txtNamae, c.txtNamae);
    placeText(txtKanamei, c.txtKanamei);
    placeText(txtSeinen, c.txtSeinen);
    placeText(txtSei, c.txtSei);
    lblTosi->setText(toQ(c.lblTosi));
    lblSei->setText(toQ(c.lblSei));
    placeText(txtGakunen, c.txtGakunen);
    lblGakunen->setText(toQ(c.lblGakunen));
    // setChecked does not emit QCheckBox::clicked, so filling the sport boxes never calls
    // sportClicked.
    for (std::size_t k = 0; k < chkShubetu.size(); ++k)
        chkShubetu[k]->setChecked(c.chkShubetu[k]);
    for (std::size_t i = 0; i < txtShozoku.size(); ++i) {
        placeText(txtShozoku[i], c.txtShozoku[i]);
        lblShozoku[i]->setText(toQ(c.lblShozoku[i]));
        lblKanshozoku[i]->setText(toQ(c.lblKanshozoku[i]));
    }
    placeText(txtZYuu, c.txtZYuu);
    placeText(txtZZusho1, c.txtZZusho1);
    placeText(txtZZusho2, c.txtZZusho2);
    placeText(txtZDen, c.txtZDen);
    placeText(txtKYuu, c.txtKYuu);
    placeText(txtKZusho1, c.txtKZusho1);
    placeText(txtKZusho2, c.txtKZusho2);
    placeText(txtKDen, c.txtKDen);
    placeText(txtShoribi, c.txtShoribi);
    placeText(txtTavoru, c.txtTavoru);
    placeText(txtIdbi, c.txtIdbi);
    for (std::size_t e = 0; e < txtKiroku.size(); ++e) {
        placeText(txtKiroku[e], c.txtKiroku[e]);
        placeText(txtKizitu[e], c.txtKizitu[e]);
        placeText(txtBasho[e], c.txtBasho[e]);
        placeText(txtSho[e], c.txtSho[e]);
    }
    placeText(txtImgNo, c.txtImgNo);

    chkImg->setChecked(v.chkImg);
    // An empty photo path gives a null pixmap without trying to read any file.
    const QPixmap picture = v.photo.empty() ? QPixmap() : QPixmap(toQ(v.photo));
    if (picture.isNull()) {
        imgKozin->clear();
        // A photo that is missing or cannot be read: no picture, and the box says so.
        if (!v.photo.empty())
            imgKozin->setText(QStringLiteral("写真なし"));
        // The tooltip shows the photo path, and it is empty when there is no photo.
        imgKozin->setToolTip(toQ(v.photo));
    } else {
        // The picture is scaled to the contents rectangle, inside the frame, keeping its aspect
        // ratio with smooth filtering.
        imgKozin->setPixmap(picture.scaled(
            imgKozin->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        imgKozin->setToolTip(toQ(v.photo));
    }
}

// The first close asks the logic whether unsaved web changes may be dropped, and a refusal cancels
// the close and clears m_toStartWindow. Once m_closed is set, later close events are accepted
// without asking again or emitting a second signal.
void frmKozin::closeEvent(QCloseEvent* event)
{
    if (!m_closed && !m_logic.mayDiscardWebChanges()) {
        m_toStartWindow = false;
        event->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        // The team data window writes its team on closing, before the files are closed.
        for (QWidget* window :
            std::initializer_list<QWidget*> {m_kanriDan, m_kanriken, m_kanriBasho, m_rShuse}) {
            if (window)
                window->close();
        }
        // The logic closes only after the child windows have closed, and then exactly one of the
        // two signals is emitted.
        m_logic.close();
        if (m_toStartWindow)
            emit showStartWindow();
        else
            emit endProgram();
    }
    event->accept();
}

} // namespace swimreg::gui

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Error.h"

#include <cerrno>
#include <cstring>

namespace swimreg::platform {

namespace {

// Builds the what() text from the number's description, adding the context in full-width
// parentheses only when it is not empty.
std::string composeMessage(int number, const std::string& context)
{
    std::string text = errorDescription(number);
    if (!context.empty())
        text += "（" + context + "）";
    return text;
}

} // namespace

Error::Error(ErrorNumber number, std::string context)
    : Error(static_cast<int>(number), std::move(context))
{
}

// Both constructors end here, and the message is composed from the same number that m_number
// keeps, so what() and description() agree for any number, known or not.
Error::Error(int number, std::string context)
    : std::runtime_error(composeMessage(number, context))
    , m_number(number)
    , m_context(std::move(context))
{
}

Error systemError(int errnoValue, const std::string& context)
{
    // Only the listed errno values get specific numbers. Any other becomes 68 and keeps the
    // system's own text after the context, since 68 alone says nothing of the cause.
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return Error(ErrorNumber::PathNotFound, context);
    case EACCES:
    case EPERM:
    case EROFS:
        return Error(ErrorNumber::PermissionDenied, context);
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return Error(ErrorNumber::DiskFull, context);
    default:
        return Error(ErrorNumber::DeviceUnavailable, context + ": " + std::strerror(errnoValue));
    }
}

std::string Error::description() const
{
    return errorDescription(m_number);
}

std::string errorDescription(int number)
{
    // The cast is defined for any int because ErrorNumber has a fixed underlying type. Numbers
    // outside the switch, such as 7, fall through to the generic text below, which shows the
    // number.
    switch (static_cast<ErrorNumber>(number)) {
    case ErrorNumber::InvalidArgument:
        return "プロシージャの呼び出し、または引数が不正です。";
    case ErrorNumber::Overflow:
        return "オーバーフローしました。";
    case ErrorNumber::SubscriptOutOfRange:
        return "インデックスが有効範囲にありません。";
    case ErrorNumber::BadFileName:
        return "ファイル名または番号が不正です。";
    case ErrorNumber::FileNotFound:
        return "ファイルが見つかりません。";
    case ErrorNumber::DiskFull:
        return "ディスクの空き容量が不足しています。";
    case ErrorNumber::InputPastEnd:
        return "ファイルにこれ以上データがありません。";
    case ErrorNumber::BadRecordNumber:
        return "レコード番号が不正です。";
    case ErrorNumber::DeviceUnavailable:
        return "デバイスが準備されていません。";
    case ErrorNumber::PermissionDenied:
        return "書き込みできません。";
    case ErrorNumber::PathNotFound:
        return "パスが見つかりません。";
    case ErrorNumber::PrinterError:
        return "プリンタ エラーです。";
    }
    return "エラー番号 " + std::to_string(number) + " が発生しました。";
}

} // namespace swimreg::platform

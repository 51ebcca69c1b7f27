#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

class DateFormatter {
public:
    enum class Style { None, Short, Medium, Long, Full };
    // The date and time in the user's locale; Style::None leaves that half out.
    static QString localizedString(const QDateTime& date, Style dateStyle, Style timeStyle);
};

} // namespace platform

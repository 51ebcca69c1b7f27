#pragma once

#include <QString>
#include <QVariantList>

namespace platform {

// Fills a format from the string table with arguments, printf-style, without handing the text to
// printf: a translated format can never read arguments that are not there. Understood: "%@" (the
// argument as text), "%f", "%.Nf" and "%0.Nf" with an optional precision (a number; exact halves to
// the even neighbour, as printf does), "%i" and "%d" (a whole number), "%%" (a percent sign). Arguments
// are taken in order; a directive without an argument left, or one not understood, gives nothing in
// its place.
QString stringWithFormat(const QString& format, const QVariantList& arguments);

} // namespace platform

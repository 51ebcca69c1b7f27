#pragma once

#include "PTPreferenceKeys.h"

#include <QString>

class PTWheel;
class PTWheelModel;

// The e-mail export of a wheel: an HTML message filled from a template and handed to the mail program as
// a "mailto:" URL with a subject and that body and no recipient.
//
// Template format. The text between "<pt_colorRepeat>" and "</pt_colorRepeat>" is copied once per wheel
// colour with the colour tags filled in ("<pt_colorName/>", "<pt_colorType/>", "<pt_colorPropertyRed/>",
// "<pt_colorPropertyGreen/>", "<pt_colorPropertyBlue/>", "<pt_colorPreviewColorHex/>"); afterwards the
// wheel tags are filled in over the whole message ("<pt_wheelName/>", "<pt_wheelType/>",
// "<pt_wheelKeyColorPreviewColor/>", "<pt_wheelColorCount/>", "<pt_applicationProductPage/>"). Tags match
// in any letter case. The blocks are read with the text scanner's rules, white space skipped before every
// scan. Every value a tag inserts is HTML-escaped: names are the user's own text and must show as typed.


// "http://HOST/software/pallanto" with the host of the settings.
QString PTWheelEmailProductPageAddress();
// Whether a text is usable as the product page's host: a DNS name (labels of letters, digits and
// hyphens) with an optional port.
bool PTWheelEmailIsPlainHostName(const QString& host);

// The shipped template "StandardEmailTemplate.html"; null when it cannot be read.
QString PTWheelEmailStandardTemplate();

// &, <, > and " as HTML entities.
QString PTWheelEmailHTMLEscape(const QString& text);

// The message body from a template, for the wheel as it stands.
QString PTWheelEmailBodyWithTemplate(const PTWheelModel& wheel, const QString& templateText);
QString PTWheelEmailBodyWithTemplate(PTWheel& wheel, const QString& templateText);
// The wheel's name, or its default name when the name is absent or empty: the subject, as plain text.
QString PTWheelEmailSubject(const PTWheelModel& wheel);
QString PTWheelEmailSubject(const PTWheel& wheel);

// Percent-escapes UTF-8 text as URLs allow (letters, digits and !$&'()*+,-./:;=?@_~ stay), then escapes
// "&" and deletes escaped tabs and line breaks, so the text can stand as one query value.
QString PTWheelEmailEncode(const QString& text);

// "mailto:?subject=...&body=..." for the wheel with a template; null when the template is null.
QString PTWheelEmailURLStringWithTemplate(const PTWheelModel& wheel, const QString& templateText);
QString PTWheelEmailURLStringWithTemplate(PTWheel& wheel, const QString& templateText);
// The same with the standard template.
QString PTWheelEmailURLString(const PTWheelModel& wheel);
QString PTWheelEmailURLString(PTWheel& wheel);

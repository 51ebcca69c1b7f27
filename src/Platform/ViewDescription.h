#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace platform {

class View;

// How the view tree reads from outside: the names people, screen readers and scripts know views by,
// the pieces views draw themselves (bar buttons, segments, alert buttons), and a plain-text picture of
// what the screen shows. Everything here reads the tree; nothing changes it.
namespace ViewDescription {

// A named thing to tap: a view, or a piece one view draws (then `view` is that view). Frames are in
// window points, cut to what is on the screen.
struct Target {
    View* view = nullptr;
    QString name;
    QRectF frame;
    bool enabled = true;
};

// Text on one line of a description: in double quotes, with quotes, backslashes, line breaks and
// control characters escaped.
QString quoted(const QString& text);

// The name a view is known by: its accessible name when one is set, else the title or text it shows.
QString nameOf(const View* view);

// The pieces a view draws itself that can be tapped, in the view's points: the view's own
// accessibleParts(), or what the toolkit knows of the bars and segmented controls it draws.
std::vector<Target> partsOf(const View* view);

// The front-most shown view or piece whose name is `name`, under root (normally the key window);
// nullopt-like empty Target (view == nullptr) when none is on the screen.
Target find(View* root, const QString& name);

// The shown tree under root, one view a line, indented two spaces a level: class, frame in window
// points, what it shows, "disabled" for controls that are. The same tree gives the same text.
QString describe(View* root);

// Turns on the names above for Qt's accessibility (screen readers): every toolkit view answers its
// name, role and state. Called by each window; does its work once.
void installAccessibility();

} // namespace ViewDescription
} // namespace platform

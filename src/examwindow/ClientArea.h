#pragma once

#include <QWidget>
#include <functional>

namespace varn {

// The exam window's client area: the background picture once at the top-left, button face
// elsewhere. afterFirstPaint runs once, just after the area is first painted, for the work that
// can wait until the window shows.
QWidget *createClientArea(QWidget *parent, std::function<void()> afterFirstPaint);

} // namespace varn

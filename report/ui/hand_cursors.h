// The two screen cursors of the layout editor's palette: "HAND" over the tree and the panels,
// "HANDDRAG" while an object is dragged onto the page.
#pragma once

#include <QCursor>

namespace report {

const QCursor& HandCursor();
const QCursor& HandDragCursor();

}  // namespace report

// The input window's plain models: the question grid's top row as rows come and go.
#include "input/engine/lx_input_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace input {
namespace {

TEST(EvaluatieGrid, TopRowStaysWhileTheRowsBelowItFit) {
  VraagGrid g;
  g.visible_rows = 3;
  g.SetRowCount(0);
  struct Step {
    const char* what;
    std::function<void()> doe;
    int top;
  };
  // The steps share one grid, so each starts from the top row that the step before it left. With
  // three visible rows the highest top row is the row count less three, so four rows give 1.
  // Adding an eleventh row takes the top from 5 to 8, and cutting back to six rows limits it to 3.
  const Step steps[] = {
      {"two rows", [&] { g.AddRows(2); }, 0},
      {"three fit", [&] { g.AddRows(1); }, 0},
      {"a fourth scrolls", [&] { g.AddRows(1); }, 1},
      {"scrolled up", [&] { g.SetTopRow(0); }, 0},
      {"no scrolling past the end", [&] { g.SetTopRow(9); }, 1},
      {"ten rows, top 5", [&] { g.SetRowCount(10), g.SetTopRow(5); }, 5},
      {"a row added below the view", [&] { g.AddRows(1); }, 8},
      {"cut back keeps what it can", [&] { g.SetRowCount(6); }, 3},
      {"cut back in view", [&] { g.SetTopRow(1), g.SetRowCount(4); }, 1},
      {"fewer rows than fit", [&] { g.SetRowCount(2); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.doe();
    EXPECT_EQ(g.top_row, s.top);
  }
}

}  // namespace
}  // namespace input

/*
 * Checks how minimising and restoring spreads between top-level windows when some of them are
 * TLxForm instances. Minimising a form is expected to take the other visible windows with it,
 * while a plain QWidget goes down alone. Windows builds and shows the set, Minimise and Restore
 * change one window and run the event loop, and the tests then read the states back.
 */
#include "base/forms/lxform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <memory>

namespace forms {
namespace {

// Handling one event can post another, so a single pass might leave work in the queue.
void Process() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void Minimise(QWidget* w) {
  // Adds the minimised bit and leaves the others, so a maximised window can come back maximised.
  w->setWindowState(w->windowState() | Qt::WindowMinimized);
  Process();
}

void Restore(QWidget* w) {
  w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  Process();
}

// Members are destroyed in reverse order, so the dialog goes before the main window passed to it
// as parent, which would otherwise delete it first.
struct Windows {
  std::unique_ptr<QMainWindow> main = std::make_unique<TLxForm<QMainWindow>>();
  std::unique_ptr<QDialog> dialog = std::make_unique<TLxForm<QDialog>>(main.get());
  std::unique_ptr<QWidget> plain = std::make_unique<QWidget>();
  std::unique_ptr<QWidget> never_shown = std::make_unique<TLxForm<QWidget>>();

  Windows() {
    main->show();
    dialog->show();
    plain->show();
    Process();
  }
};

TEST(LxFormTest, MinimisingAFormMinimisesTheApplicationAndRestoringBringsItBack) {
  Windows w;
  w.main->setWindowState(Qt::WindowMaximized);
  Process();

  Minimise(w.dialog.get());
  EXPECT_TRUE(w.main->isMinimized());
  EXPECT_TRUE(w.plain->isMinimized());
  EXPECT_FALSE(w.never_shown->isVisible());
  EXPECT_FALSE(w.never_shown->isMinimized());

  // Restoring any one of them restores all, each to the state it had.
  Restore(w.plain.get());
  EXPECT_FALSE(w.dialog->isMinimized());
  EXPECT_FALSE(w.main->isMinimized());
  EXPECT_TRUE(w.main->isMaximized());
  EXPECT_FALSE(w.plain->isMinimized());
}

TEST(LxFormTest, OtherWindowsMinimiseOnTheirOwn) {
  Windows w;
  Minimise(w.plain.get());
  EXPECT_FALSE(w.main->isMinimized());
  EXPECT_FALSE(w.dialog->isMinimized());

  // A window minimised before stays minimised when the application comes back.
  Minimise(w.main.get());
  EXPECT_TRUE(w.dialog->isMinimized());
  Restore(w.main.get());
  EXPECT_FALSE(w.dialog->isMinimized());
  EXPECT_TRUE(w.plain->isMinimized());
}

TEST(LxFormTest, TheHookOutlivesTheForms) {
  auto first = std::make_unique<TLxForm<QWidget>>();
  auto second = std::make_unique<TLxForm<QWidget>>();
  auto plain = std::make_unique<QWidget>();
  first->show();
  second->show();
  plain->show();
  Process();
  Minimise(first.get());
  EXPECT_TRUE(second->isMinimized());
  EXPECT_TRUE(plain->isMinimized());

  first.reset();
  Restore(plain.get());
  EXPECT_FALSE(second->isMinimized());
}

}  // namespace
}  // namespace forms

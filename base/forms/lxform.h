// The base of the system's windows: minimising one of them minimises the whole application, and
// restoring one restores what went down with it.
//
//   class TFrmVoorbeeld : public TLxForm<QDialog> { ... };
//
// works over QWidget, QDialog and QMainWindow; a class that cannot derive from it calls
// InstallLxFormHook(this) in its constructor instead.
#pragma once

#include <QWidget>
#include <type_traits>
#include <utility>

namespace forms {

// Marks the window as one of ours and installs the application-wide hook, once per
// QApplication; the hook stays for the life of the application, also when the form is gone.
void InstallLxFormHook(QWidget* form);

// Takes this library's hook off the application again. Only for a library that is unloaded
// while the application lives on: its hook's code must not outlive it.
void RemoveLxFormHook();

template <class Base>
class TLxForm : public Base {
 public:
  // Takes the constructor arguments of the base class. The constraint keeps it from posing as a
  // copy or move constructor, which widgets do not have.
  template <class... Args>
  requires std::is_constructible_v<Base, Args&&...>
  explicit TLxForm(Args&&... args) : Base(std::forward<Args>(args)...) { InstallLxFormHook(this); }
  TLxForm(const TLxForm&) = delete;
  TLxForm& operator=(const TLxForm&) = delete;
};

}  // namespace forms

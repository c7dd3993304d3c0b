#include "input/engine/lx_input_window.h"

namespace {

InputWindow* current_window = nullptr;

HeadlessInputWindow& DefaultWindow() {
  static HeadlessInputWindow window;
  return window;
}

}  // namespace

InputWindow& InvoerScherm() {
  return current_window != nullptr ? *current_window : DefaultWindow();
}

InputWindow* SetInvoerScherm(InputWindow* window) {
  InputWindow* previous = current_window;
  current_window = window;
  return previous;
}

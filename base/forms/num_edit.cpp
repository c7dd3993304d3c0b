/*
 * Edits a number whose text has two forms: normally bare digits while the user types, and the
 * display format otherwise. From focusInEvent until a good exit editing_ is set and Value reads
 * the text back into value_; outside that time value_ leads and Reformat writes the text from it.
 * focusOutEvent calls the virtual DoExit, and an exception from it leaves editing_ set while
 * RefuseLeave brings the focus back. The lxedit helpers serve the date edit as well.
 */
#include "base/forms/num_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "base/forms/qt_text.h"
#include "base/framework/zlk_exception.h"
#include "base/framework/zlk_messages.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"

using zlk::EZlkError;
using zlk::kMsgValueOutOfRange;

namespace lxedit {

std::string EditText(const QLineEdit& edit) {
  try {
    return forms::FromQString(edit.text());
  } catch (const rtl::EEncodingError&) {
    std::string out;
    // One character that cannot be converted sends the whole text through this loop, so characters
    // from 128 up become '?' even where the normal conversion knows them.
    for (QChar c : edit.text()) out += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    return out;
  }
}

bool IsLeaving(const QWidget& widget, Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
         widget.isVisible();
}

void PostTab(QWidget* widget) {
  // Posted, not sent, so the Tab is handled after the Enter key event has ended; Qt's queue owns
  // the event.
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

namespace {

// Waits, filtering the application's events, for the release that leaves no mouse button held.
class ReleaseWatch : public QObject {
 public:
  ReleaseWatch(QObject* context, std::function<void()> action)
      : QObject(context), action_(std::move(action)) {
    // Installed on the application, since the release may go to another widget than the context.
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!done_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
      // The filter can see one release for several receivers, and deleteLater leaves this object
      // alive for a while; the flag keeps action_ from being started twice.
      done_ = true;
      QCoreApplication::instance()->removeEventFilter(this);
      // After the release is delivered: the click it makes comes first.
      QTimer::singleShot(0, parent(), std::move(action_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> action_;
  bool done_ = false;
};

}  // namespace

void AfterMouseRelease(QObject* context, std::function<void()> action) {
  if (QGuiApplication::mouseButtons() == Qt::NoButton) {
    QTimer::singleShot(0, context, std::move(action));
    return;
  }
  // The context is the parent of the watch, which goes with it or deletes itself after the
  // release.
  new ReleaseWatch(context, std::move(action));
}

void RefuseLeave(QLineEdit* edit, const std::exception& error) {
  edit->selectAll();
  // Arranged before the error is shown. By the time it runs the edit may be hidden, disabled or
  // focused again, hence the tests.
  AfterMouseRelease(edit, [edit] {
    if (edit->isVisible() && edit->isEnabled() && !edit->hasFocus()) {
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
    }
  });
  rtl::Messages().ShowException(error);
}

}  // namespace lxedit

namespace forms {

TlxNumEdit::TlxNumEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(this, &QLineEdit::textChanged, this, [this] { emit Changed(); });
  Reformat();
}

double TlxNumEdit::Value() {
  if (editing_) {
    const std::string text = lxedit::EditText(*this);
    double x;
    value_ = !text.empty() && rtl::TryStrToFloat(text, x) ? x : 0;
  }
  return value_;
}

void TlxNumEdit::SetValue(double value) {
  value_ = value;
  Reformat();
}

void TlxNumEdit::SetDisplayFormat(std::string format) {
  display_format_ = std::move(format);
  Reformat();
}

void TlxNumEdit::SetFormatOnEditing(bool on) {
  format_on_editing_ = on;
  Reformat();
}

void TlxNumEdit::SetZeroEmpty(bool on) {
  zero_empty_ = on;
  Reformat();
}

void TlxNumEdit::Reformat() {
  std::string text;
  // With the format 0'-'00 the value 1503 shows as 1503 in the edit form and as 15-03 otherwise;
  // with ZeroEmpty a zero shows nothing.
  if (!(zero_empty_ && value_ == 0)) {
    const bool edit_form = editing_ && !format_on_editing_;
    text = rtl::FormatFloat(edit_form || display_format_.empty() ? "0" : display_format_, value_);
  }
  setText(ToQString(text));
}

void TlxNumEdit::DoExit() {
  // Called to refresh value_ from the typed text before the range check.
  Value();
  if (check_on_exit_ && max_value_ != min_value_ && (value_ < min_value_ || value_ > max_value_))
    throw EZlkError(rtl::Format(kMsgValueOutOfRange,
                                {rtl::FloatToStr(min_value_) + "|" + rtl::FloatToStr(max_value_)}));
}

void TlxNumEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (tab_on_enter_) {
      event->accept();
      lxedit::PostTab(this);
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString typed = event->text();
  if (typed.size() == 1 && !event->matches(QKeySequence::Paste)) {
    const char16_t c = typed.at(0).unicode();
    // Control characters such as Backspace pass, and 127 is Delete. A minus needs a negative
    // MinValue, and a typed decimal separator is refused.
    const bool allowed = c < 32 || (c >= '0' && c <= '9') || (c == '-' && min_value_ < 0);
    if (!allowed && c != 127) {
      if (beep_on_error_) QApplication::beep();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TlxNumEdit::focusInEvent(QFocusEvent* event) {
  // After a refused exit or a switch of windows editing_ is still set; reformatting then would
  // replace the typed text with the last value taken.
  if (!editing_) {
    editing_ = true;
    if (!format_on_editing_) Reformat();
  }
  // Comes after Reformat, because setText would drop the selection QLineEdit makes on entering by
  // Tab.
  QLineEdit::focusInEvent(event);
  emit Entered();
}

void TlxNumEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!lxedit::IsLeaving(*this, event->reason())) return;
  try {
    DoExit();
  } catch (const std::exception& e) {
    lxedit::RefuseLeave(this, e);
    return;
  }
  // DoExit has taken the typed value by now; clearing the flag first makes Reformat use the
  // display format.
  editing_ = false;
  Reformat();
  emit Exited();
}

}  // namespace forms

/*
 * Keeps observers informed of changes to a subject. PublishToSubject stores a clone of the event
 * on the subject, and Notify passes that clone to the observers in the order they were attached.
 * AttachToSubject replays the stored event to a latecomer. The list holds plain pointers it does
 * not own, so an observer must detach before it is destroyed.
 */
#include "base/framework/zlk_observer.h"

#include <algorithm>

namespace zlk {

const ClassInfo& ChangeEvent::StaticClass() {
  static const ClassInfo info(
      ClassBuilder<ChangeEvent>("ChangeEvent", &TzlkObjectAbstract::StaticClass()));
  return info;
}

std::unique_ptr<ChangeEvent> ChangeEvent::Clone() const {
  std::unique_ptr<TObject> made = ClassType().Construct();
  auto* event = dynamic_cast<ChangeEvent*>(made.get());
  if (event == nullptr) return nullptr;
  // Ownership moves only after the cast has succeeded, so an object of another type is still freed
  // by `made`.
  made.release();
  std::unique_ptr<ChangeEvent> copy(event);
  copy->value_ = value_;
  return copy;
}

void Subject::Notify(const ChangeEvent& event) {
  // A copy of the list: an observer may detach itself while it is told.
  const std::vector<Observer*> observers = observers_;
  for (Observer* o : observers) o->Update(*this, event);
}

void AttachToSubject(zlk::Subject* subject, zlk::Observer* observer) {
  if (subject == nullptr || observer == nullptr) return;
  auto& list = subject->MutableObservers();
  if (std::find(list.begin(), list.end(), observer) != list.end()) return;
  list.push_back(observer);
  if (subject->LastEvent() != nullptr) observer->Update(*subject, *subject->LastEvent());
}

void DetachFromSubject(zlk::Subject* subject, zlk::Observer* observer) {
  if (subject == nullptr) return;
  auto& list = subject->MutableObservers();
  auto it = std::find(list.begin(), list.end(), observer);
  if (it != list.end()) list.erase(it);
}

// When the clone comes back null the subject is left without a last event and nobody is told.
void PublishToSubject(zlk::Subject* subject, const zlk::ChangeEvent& event) {
  if (subject == nullptr) return;
  subject->SetLastEvent(nullptr);
  subject->SetLastEvent(event.Clone());
  if (subject->LastEvent() != nullptr) subject->Notify(*subject->LastEvent());
}

}  // namespace zlk

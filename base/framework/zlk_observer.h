// Subjects and observers behind the composite's change notification. A subject keeps its last
// change event and hands every event to its observers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/framework/zlk_class.h"

namespace zlk {

class ChangeEvent : public TzlkObjectAbstract {
  ZLK_CLASS(ChangeEvent)

 public:
  uint8_t GetValue() const { return value_; }
  void SetValue(uint8_t value) { value_ = value; }
  // A new instance of the event's own class holding the same data.
  virtual std::unique_ptr<ChangeEvent> Clone() const;

 private:
  uint8_t value_ = 0;
};

class Subject;

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void Update(Subject& subject, const ChangeEvent& event) = 0;
};

class Subject {
 public:
  virtual ~Subject() = default;
  const ChangeEvent* LastEvent() const { return last_event_.get(); }
  const std::vector<Observer*>& Observers() const { return observers_; }

  // Used by the routines below.
  std::vector<Observer*>& MutableObservers() { return observers_; }
  void SetLastEvent(std::unique_ptr<ChangeEvent> event) { last_event_ = std::move(event); }
  // Hands an event to every observer.
  virtual void Notify(const ChangeEvent& event);

 private:
  std::unique_ptr<ChangeEvent> last_event_;
  std::vector<Observer*> observers_;
};

// Appends the observer when it is not yet attached; a subject that already holds an event hands
// it to the new observer at once.
void AttachToSubject(zlk::Subject* subject, zlk::Observer* observer);
void DetachFromSubject(zlk::Subject* subject, zlk::Observer* observer);
// Replaces the subject's last event by a copy of `event` and notifies the observers with it.
void PublishToSubject(zlk::Subject* subject, const zlk::ChangeEvent& event);

}  // namespace zlk

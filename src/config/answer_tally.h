// Whether any call of a read answered: a read that got no answer at all fails, one that got
// some answers fills what it could.
#pragma once

namespace keldan::config {

class AnswerTally {
  public:
    // Notes one call's outcome and passes it on.
    bool note(bool answered) {
        any_ = any_ || answered;
        return answered;
    }
    bool any() const { return any_; }

  private:
    bool any_ = false;
};

}  // namespace keldan::config

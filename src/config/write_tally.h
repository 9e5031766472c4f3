// Whether the device took any of a call's writes: a configuration write that reports success
// after several device writes fails only when every one of them failed or was skipped.
#pragma once

namespace keldan::config {

class WriteTally {
  public:
    void add(bool written) { taken_ |= written; }
    bool anyTaken() const { return taken_; }

  private:
    bool taken_ = false;
};

}  // namespace keldan::config

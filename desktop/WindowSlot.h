// Which of the game's windows on this desktop this one is: the first copy
// takes slot 0, a second one slot 1, and so on. A slot is a lock on a small
// file of the state folder ("window-<n>.lock"), held while the program runs
// and let go by the system when it ends, killed or not.
#pragma once

class WindowSlot {
  public:
    static constexpr int kSlots = 8;  // copies past this share the last slot

    // Takes the lowest free slot; slot 0 when the state folder cannot be
    // used.
    WindowSlot();
    ~WindowSlot();
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;

    int index() const { return index_; }

  private:
    int index_ = 0;
    int fd_ = -1;
};

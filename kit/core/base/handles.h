// Handles of every kind come from one counter that never reuses a number within a run, so a stale
// handle can never name a newer resource. 0 and -1 are never handles.
#pragma once

#include <map>
#include <memory>

namespace kit {

int NextHandle();

// The resources of one kind, by handle.
template <typename T>
class HandleTable {
 public:
  int Add(std::unique_ptr<T> item) {
    const int handle = NextHandle();
    items_[handle] = std::move(item);
    return handle;
  }
  T* Find(int handle) const {
    auto it = items_.find(handle);
    return it == items_.end() ? nullptr : it->second.get();
  }
  bool Remove(int handle) { return items_.erase(handle) > 0; }
  void Clear() { items_.clear(); }
  const std::map<int, std::unique_ptr<T>>& Items() const { return items_; }

 private:
  std::map<int, std::unique_ptr<T>> items_;
};

}  // namespace kit

// The program object a run works with. The program body makes one and installs it for its run; a test
// installs a fresh one, so nothing of one run reaches the next. Parts that cannot be handed the program
// (window handlers, engine callbacks) find it here.
#pragma once

#include <stdexcept>
#include <string>

namespace shared {

// T names itself for the message when none is installed: static constexpr const char* kProgramName.
template <class T>
class InstalledProgram {
 public:
  // The program installed now; a logic_error when none is.
  static T& Get() {
    if (!current_) throw std::logic_error(std::string("No ") + T::kProgramName + " program is installed.");
    return *current_;
  }
  static bool Installed() { return current_ != nullptr; }

  // Installs a program object while the scope lives; the one installed before comes back after it.
  class Scope {
   public:
    explicit Scope(T& program) : previous_(current_) { current_ = &program; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    T* previous_;
  };

  // A program object of its own, installed while it lives.
  struct Own {
    T program;
    Scope scope{program};
  };

 private:
  static inline T* current_ = nullptr;
};

}  // namespace shared

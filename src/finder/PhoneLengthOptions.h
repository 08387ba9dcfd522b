// SPDX-License-Identifier: GPL-3.0-or-later
// The eleven phone-length options ("5" to "15"): which digit counts make a phone
// number. The extractor reads them at the moment of each test; the window shows them
// as check boxes; the settings keep them between runs.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace quillomar {

class Guard;
class Settings;

enum TickState : int { kUnticked = 0, kTicked = 1, kGrey = 2 };

class PhoneLengthOptions {
 public:
  static constexpr int kCount = 11;
  static constexpr int kShortest = 5;

  virtual ~PhoneLengthOptions() = default;
  virtual int GetTickState(int index) const = 0;
  // Throws std::invalid_argument for a state other than 0, 1 or 2 (the option keeps its state).
  virtual void SetTickState(int index, int state) = 0;
  // The caption, and so the length, of option `index`: "5" to "15".
  static std::string Caption(int index) { return std::to_string(index + kShortest); }
};

// The options held in memory. A listener hears every real change (not a set to the
// state the option already has).
class PhoneLengthModel : public PhoneLengthOptions {
 public:
  using ChangeListener = std::function<void(int index, int state)>;

  int GetTickState(int index) const override { return states_.at(index); }
  void SetTickState(int index, int state) override;
  void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

 private:
  std::array<int, kCount> states_{};
  ChangeListener listener_;
};

// Settings key of option `index`: "Phone Length0" .. "Phone Length10".
std::string PhoneLengthKey(int index);

// Stores an option's new state under its key; the change listener of the window and of
// the restore step.
void StorePhoneLength(Settings& settings, int index, int state);

// Stores every option's state under its key, so the next start restores the whole
// choice (the restore step looks at "Phone Length0" first).
void StoreAllPhoneLengths(Settings& settings, const PhoneLengthOptions& options);

// Sets the ticks from the settings: the defaults 10 and 11 when "Phone Length0" was
// never stored, otherwise every option from its key. A bad stored value fails for its
// option only, reported through `guard`.
void RestorePhoneLengths(PhoneLengthOptions& options, const Settings& settings, Guard& guard);

// Reads a stored value the way the restore step does: leading number, rounded to the
// nearest 16-bit integer (ties to even); non-numeric gives 0. Throws on overflow.
int ParseStoredTickState(const std::string& value);

}  // namespace quillomar

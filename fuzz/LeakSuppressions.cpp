// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every fuzz target. libgsf 1.14.50 loses a few bytes of its directory on
// some damaged compound files; that is not ours to fix, so only our own leaks stop the
// fuzzer. (The fast unwinder stops inside GLib, hence the GLib entry: the project's own
// code never allocates through it.)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgsf-1.so\nleak:libglib-2.0.so\n";
}

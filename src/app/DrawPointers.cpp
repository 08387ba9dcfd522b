// SPDX-License-Identifier: GPL-3.0-or-later
// quillomar-draw-pointers DIR: writes the pointer pictures the window loads from its
// program folder (HAND-M.CUR, drag.ico), drawn by the program's own code, as PNG images.
#include <QImage>
#include <QString>
#include <cstdio>

#include "shell/PointerImages.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillomar-draw-pointers FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const bool written =
      quillomar::DrawHandPointer().save(folder + quillomar::kHandPointerFile, "PNG") &&
      quillomar::DrawDragPointer().save(folder + quillomar::kDragPointerFile, "PNG");
  if (!written) std::fprintf(stderr, "quillomar-draw-pointers: cannot write into %s\n", argv[1]);
  return written ? 0 : 1;
}

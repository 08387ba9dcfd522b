// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the program draws for itself: the hand pointer over the buttons
// (HAND-M.CUR), the pointer of the reordering gesture (drag.ico) and the window icon.
// The pointer files are written as PNG images beside the program at build time and read
// back by content, so their names keep the classic extensions.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

namespace quillomar {

inline constexpr char kHandPointerFile[] = "/HAND-M.CUR";
inline constexpr char kDragPointerFile[] = "/drag.ico";
inline constexpr char kSkinFile[] = "/x/o.cjs";

// Where each pointer points, in its 32 x 32 picture.
inline constexpr QPoint kHandHotSpot{11, 1};
inline constexpr QPoint kDragHotSpot{1, 1};

QImage DrawHandPointer();
QImage DrawDragPointer();
QImage DrawProgramIcon();

// An image read by its content whatever the file's extension; a null image when the
// file is missing or holds no picture.
QImage ReadPicture(const QString& path);

}  // namespace quillomar

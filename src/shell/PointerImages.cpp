// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PointerImages.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace quillomar {
namespace {

// Every picture starts as a fully transparent square in premultiplied ARGB, so only the drawn
// shapes show.
QImage Transparent(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Pointer shapes are filled white and outlined in black, which keeps them visible on light and
// dark backgrounds.
void Outline(QPainter& painter, const QPainterPath& path) {
  painter.setPen(QPen(Qt::black, 1.2));
  painter.setBrush(Qt::white);
  painter.drawPath(path);
}

}  // namespace

QImage DrawHandPointer() {
  QImage image = Transparent(32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  // Winding fill lets the overlapping finger, palm and thumb fill as one, and simplified() below
  // merges them into a single outline, so no inner lines are drawn where they overlap.
  hand.setFillRule(Qt::WindingFill);
  // The finger spans x 8.5 to 14 from y 1, so kHandHotSpot (11, 1) sits at its tip's middle: 8.5 +
  // 5.5 / 2 = 11.25.
  hand.addRoundedRect(QRectF(8.5, 1, 5.5, 17), 2.7, 2.7);  // the pointing finger
  hand.addRoundedRect(QRectF(13.5, 9, 5, 10), 2.5, 2.5);   // three folded fingers
  hand.addRoundedRect(QRectF(18, 10, 5, 9.5), 2.5, 2.5);
  hand.addRoundedRect(QRectF(22.5, 11, 4.5, 9), 2.2, 2.2);
  hand.addRoundedRect(QRectF(8.5, 14, 18.5, 14), 4, 4);  // the palm
  QPainterPath thumb;
  // The thumb is built centred on the origin, so the 50-degree rotation turns it in place before
  // it is moved to (6.5, 19), at the palm's lower left.
  thumb.addRoundedRect(QRectF(-3, -2.5, 10, 5), 2.5, 2.5);
  hand.addPath(QTransform().translate(6.5, 19).rotate(50).map(thumb));
  Outline(painter, hand.simplified());
  return image;
}

QImage DrawDragPointer() {
  QImage image = Transparent(32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath arrow;
  // The arrow's tip is at (1, 1), the point kDragHotSpot names.
  arrow.moveTo(1, 1);
  arrow.lineTo(1, 17);
  arrow.lineTo(5, 13.5);
  arrow.lineTo(8, 20);
  arrow.lineTo(10.5, 19);
  arrow.lineTo(7.5, 12.5);
  arrow.lineTo(12.5, 12.5);
  arrow.closeSubpath();
  Outline(painter, arrow);
  // The entry being carried: a small sheet with lines of text.
  QPainterPath sheet;
  sheet.addRect(QRectF(13.5, 15.5, 15, 13));
  Outline(painter, sheet);
  painter.setPen(QPen(Qt::black, 1));
  // Lines are drawn at y 19, 22 and 25, each shifted half a pixel so that the 1-pixel pen covers
  // whole pixel rows.
  for (int y = 19; y <= 25; y += 3) painter.drawLine(QPointF(16, y + 0.5), QPointF(26, y + 0.5));
  return image;
}

QImage DrawProgramIcon() {
  QImage image = Transparent(64);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  // A page of text...
  QPainterPath page;
  page.moveTo(14, 10);
  page.lineTo(40, 10);
  page.lineTo(50, 20);
  page.lineTo(50, 54);
  page.lineTo(14, 54);
  page.closeSubpath();
  painter.setBrush(Qt::white);
  painter.drawPath(page);
  painter.setPen(QPen(QColor(0x9a, 0xa8, 0xb8), 2.5, Qt::SolidLine, Qt::RoundCap));
  // Grey text lines fall at y 22, 28 and 34, leaving y 44 for the orange one below.
  for (int y = 22; y <= 34; y += 6) painter.drawLine(QPointF(20, y), QPointF(44, y));
  // ...with one line picked out: the number found.
  painter.setPen(QPen(QColor(0xf0, 0x8c, 0x1a), 5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(20, 44), QPointF(44, 44));
  return image;
}

QImage ReadPicture(const QString& path) {
  QImageReader reader(path);
  // The format comes from the file's bytes, not its extension, so PNG data saved as HAND-M.CUR or
  // drag.ico still reads as PNG.
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

}  // namespace quillomar

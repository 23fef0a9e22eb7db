// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// All the window's pictures are loaded here; the window only receives
// pixmaps. Every picture comes from the program's resources, drawn at its
// own size and at twice that (name@2x.png) for high-DPI screens.

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

// The picture for a resource such as ":/assets/ohm.png", at the same logical
// size on every screen: the double-size drawing where the screen has more
// than one device pixel to a pixel, so it stays sharp instead of being blown
// up; a null pixmap if there is no such picture.
QPixmap loadArtwork(const QString& resource);

// A binary PPM (P6, 8 bits a channel) as this program stores it: "P6", the
// width and the height, "255", each ended by one newline, then the pixels; no
// comments. Anything else, or pixels that do not match the size, gives a null
// image.
QImage decodePlainPpm(const QByteArray& data);

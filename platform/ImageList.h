#pragma once
// A list of pictures of one fixed size, kept for swapping into image
// controls (button looks for normal, hover and pressed).

#include <QList>
#include <QPixmap>
#include <QSize>

namespace jorvane::platform {

class ImageList {
 public:
  // size: every image's size in device-independent pixels.
  explicit ImageList(QSize size);
  ImageList(int width, int height) : ImageList(QSize(width, height)) {}

  QSize Size() const { return size_; }
  int Count() const { return static_cast<int>(images_.size()); }

  // Appends the picture as one image, or, when it is a strip of n images
  // side by side (n times the width, the same height), as n images from left
  // to right. Returns the index of the first image added, or -1 (adding
  // nothing) when the picture's size is neither. Sizes are compared in
  // device-independent pixels, so a 2x picture keeps its sharpness.
  int Add(const QPixmap& picture);

  // A new picture of exactly the list's size holding image `index` drawn at
  // its top-left corner, fully opaque: translucent parts of the image show
  // white, the background of the panels the lists serve. For an index
  // outside the list the picture is plain white.
  QPixmap Draw(int index) const;

 private:
  QSize size_;
  QList<QPixmap> images_;
};

}  // namespace jorvane::platform

#include "dashboard/kit/window_image.h"

#include "ui/views.h"

namespace tovix::dashboard {

std::string resourceName(WindowArtName art) {
  return "Images/Window/" + std::string(rawValue(art)) + "." + std::string(fileType(art));
}

ui::View WindowImage::view() const {
  switch (source.kind) {
    case WindowImageSource::Kind::art:
      return ui::Image(resourceName(source.artName));
    case WindowImageSource::Kind::url:
      return ui::Image(source.address);
    case WindowImageSource::Kind::none:
      break;
  }
  return placeholder.value_or(ui::Rectangle().foregroundColor(ui::Color::clear()));
}

}  // namespace tovix::dashboard

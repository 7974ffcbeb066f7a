#include "dashboard/kit/brand_eyebrow.h"

#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/text_style.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {
constexpr double kTracking = 0.8;
}

ui::View BrandEyebrow::body() const {
  return ui::Text(text)
      .font(muted ? TovixType::metadata : TovixType::label)
      .foregroundColor(muted ? BrandPalette::textMuted : BrandPalette::orangePrimary)
      .environment(ui::textCase, std::optional(ui::TextCase::uppercase))
      .environment(ui::tracking, kTracking);
}

}  // namespace tovix::dashboard

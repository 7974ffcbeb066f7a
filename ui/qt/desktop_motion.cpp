#include "ui/qt/desktop_motion.h"

#include <gio/gio.h>

namespace tovix::ui {

bool desktopAsksForReducedMotion() {
  constexpr const char* schemaID = "org.gnome.desktop.interface";
  constexpr const char* key = "enable-animations";
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaID, TRUE) : nullptr;
  if (!schema) return false;
  const bool known = g_settings_schema_has_key(schema, key);
  g_settings_schema_unref(schema);
  if (!known) return false;
  GSettings* settings = g_settings_new(schemaID);
  const bool animates = g_settings_get_boolean(settings, key);
  g_object_unref(settings);
  return !animates;
}

}  // namespace tovix::ui

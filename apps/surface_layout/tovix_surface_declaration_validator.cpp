#include "apps/surface_layout/tovix_surface_declaration_validator.h"

#include <algorithm>
#include <cmath>

#include "apps/surface_layout/tovix_shared_identifier.h"

namespace tovix::apps {

namespace {

using Validator = TovixSurfaceDeclarationValidator;

class Findings {
 public:
  Findings(std::string base, std::string file) : base_(std::move(base)), file_(std::move(file)) {}

  void add(std::string code, const std::string& suffix, std::string message) {
    diagnostics_.push_back(
        {.code = std::move(code), .file = file_, .field = base_ + suffix, .message = std::move(message)});
  }
  std::vector<TovixAppDiagnostic> take() { return std::move(diagnostics_); }

 private:
  std::string base_;
  std::string file_;
  std::vector<TovixAppDiagnostic> diagnostics_;
};

bool outside(double value, double low, double high) { return !std::isfinite(value) || value < low || value > high; }

bool invalidSize(const std::optional<double>& value) {
  return value && (!std::isfinite(*value) || *value <= 0 || *value > Validator::maxSurfaceSize);
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void checkPresentation(const TovixAppSurfaceDeclaration& declaration, Findings& findings) {
  const auto& presentation = declaration.presentation;
  if (!presentation || !presentation->preset) {
    findings.add("missing_surface_preset", ".presentation.preset", "Every surface must declare its spatial form.");
  }
  if (declaration.multiplicity && declaration.multiplicity->limit &&
      (TovixSurfacePresentationResolver::resolve(declaration).multiplicityMode !=
           TovixAppSurfaceMultiplicityMode::stack ||
       *declaration.multiplicity->limit < 1)) {
    findings.add("invalid_surface_multiplicity_limit", ".multiplicity.limit",
                 "Surface multiplicity.limit must be a positive integer used only with stack.");
  }
  const auto size = presentation ? presentation->size : std::nullopt;
  if (size && invalidSize(size->maxWidth)) {
    findings.add("invalid_surface_width", ".presentation.size.maxWidth",
                 "Surface size.maxWidth must be finite, greater than 0, and no more than 760.");
  }
  if (size && invalidSize(size->maxHeight)) {
    findings.add("invalid_surface_height", ".presentation.size.maxHeight",
                 "Surface size.maxHeight must be finite, greater than 0, and no more than 760.");
  }
  if (declaration.attention && declaration.attention->priority && outside(*declaration.attention->priority, 0, 100)) {
    findings.add("invalid_surface_attention_priority", ".attention.priority",
                 "Surface priority must be finite and between 0 and 100.");
  }
  if (const auto offset = presentation ? presentation->offset : std::nullopt) {
    const std::optional<double> values[] = {offset->main, offset->cross, offset->x, offset->y};
    if (std::any_of(std::begin(values), std::end(values), [](const auto& value) {
          return value && outside(*value, -Validator::maxOffset, Validator::maxOffset);
        })) {
      findings.add("invalid_surface_placement_offset", ".presentation.offset",
                   "Surface offsets must be finite and between -240 and 240.");
    }
  }
}

void checkShortcuts(const TovixAppSurfaceDeclaration& declaration, Findings& findings) {
  if (!declaration.keyboard) return;
  std::set<std::string> chords;
  const auto& shortcuts = declaration.keyboard->shortcuts;
  for (std::size_t index = 0; index < shortcuts.size(); ++index) {
    const auto& binding = shortcuts[index];
    const auto path = ".keyboard.shortcuts[" + std::to_string(index) + "]";
    if (!contains(declaration.actions, binding.action)) {
      findings.add("undeclared_surface_shortcut_action", path + ".action",
                   "Surface shortcut action '" + binding.action + "' is not declared by the surface.");
    }
    const std::set<TovixAppSurfaceShortcutModifier> distinct(binding.modifiers.begin(), binding.modifiers.end());
    if (distinct.size() != binding.modifiers.size()) {
      findings.add("duplicate_surface_shortcut_modifier", path + ".modifiers",
                   "A surface shortcut cannot repeat a modifier.");
    }
    const auto chord = binding.chordText();
    if (!chords.insert(chord).second) {
      findings.add("duplicate_surface_shortcut", path, "Surface shortcut '" + chord + "' is declared more than once.");
    }
  }
}

void checkEscape(const TovixAppSurfaceDeclaration& declaration, Findings& findings) {
  if (!declaration.dismiss || !declaration.dismiss->escape) return;
  const auto& escape = *declaration.dismiss->escape;
  if (escape.when == TovixAppSurfaceEscapeAvailability::temporary &&
      escape.behavior == TovixAppSurfaceExitBehavior::close) {
    findings.add("temporary_escape_requires_action", ".dismiss.escape.behavior",
                 "Temporary Escape ownership must resolve through a declared semantic action.");
  }
  if (escape.action && !contains(declaration.actions, *escape.action)) {
    findings.add("undeclared_surface_exit_action", ".dismiss.escape.action",
                 "Surface Escape action '" + *escape.action + "' is not declared by the surface.");
  } else if (!escape.action && escape.behavior == TovixAppSurfaceExitBehavior::action) {
    findings.add("missing_surface_exit_action", ".dismiss.escape.action",
                 "Escape behavior 'action' requires a declared action.");
  }
  if (escape.action && escape.behavior == TovixAppSurfaceExitBehavior::close) {
    findings.add("unexpected_surface_exit_action", ".dismiss.escape.action",
                 "Escape behavior 'close' cannot also declare an action.");
  }
}

}  // namespace

std::vector<TovixAppDiagnostic> TovixSurfaceDeclarationValidator::validate(
    const std::string& surfaceID, const TovixAppSurfaceDeclaration& declaration,
    const std::set<std::string>& registeredViewIDs, const std::string& file) {
  Findings findings("surfaces." + surfaceID, file);
  if (!isValidSharedIdentifier(surfaceID, maxIdentifierLength)) {
    findings.add("invalid_surface_id", "", "Surface id must be a stable identifier.");
  }
  if (declaration.renderer != "native") {
    findings.add("invalid_native_surface_renderer", ".renderer", "A native surface must declare renderer 'native'.");
  }
  if (!declaration.view || declaration.view->empty()) {
    findings.add("missing_native_surface_view", ".view", "A native surface must name a registered view.");
  } else if (!registeredViewIDs.contains(*declaration.view)) {
    findings.add("unregistered_native_surface_view", ".view",
                 "Native surface view '" + *declaration.view + "' is not registered.");
  }
  checkPresentation(declaration, findings);

  const bool hasKeyboard = declaration.keyboard.has_value();
  const auto escape = declaration.dismiss ? declaration.dismiss->escape : std::nullopt;
  if (escape && escape->when == TovixAppSurfaceEscapeAvailability::focused && !hasKeyboard) {
    findings.add("focused_escape_requires_focus", ".dismiss.escape.when",
                 "Focused Escape behavior requires a keyboard focus declaration.");
  }
  if (hasKeyboard &&
      TovixSurfacePresentationResolver::resolve(declaration).keyboard == TovixSurfaceKeyboardPolicy::passive) {
    findings.add("surface_interaction_disallows_focus", ".keyboard.focus",
                 "Keyboard focus requires interaction.keyboard to be focusable or modal.");
  }
  if (escape && escape->when == TovixAppSurfaceEscapeAvailability::temporary && hasKeyboard) {
    findings.add("temporary_escape_cannot_take_focus", ".keyboard.focus",
                 "Temporary Escape ownership must not take keyboard focus.");
  }
  if (std::set<std::string>(declaration.actions.begin(), declaration.actions.end()).size() !=
      declaration.actions.size()) {
    findings.add("duplicate_surface_action", ".actions", "Surface action identifiers must be unique.");
  }
  for (const auto& action : declaration.actions) {
    if (!isValidSharedIdentifier(action, maxIdentifierLength)) {
      findings.add("invalid_surface_action_id", ".actions",
                   "Surface action '" + action + "' is not a valid identifier.");
    }
  }
  checkShortcuts(declaration, findings);
  checkEscape(declaration, findings);
  return findings.take();
}

}  // namespace tovix::apps

#include "store/app_settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace tovix::store {
namespace {

using apps::TovixAppSettingSchema;
using platform::DefaultsValue;

class SettingsApp : public apps::TovixSystemApp {
 public:
  SettingsApp(std::string id, std::map<std::string, TovixAppSettingSchema> settings) : id_(std::move(id)) {
    manifest_.id = id_;
    manifest_.settings = std::move(settings);
  }
  std::string id() const override { return id_; }
  control::AgentDisplayInfo displayInfo() const override { return {id_, "circle", {}}; }
  const apps::TovixAppManifest& manifest() const override { return manifest_; }
  void start(const apps::AppRuntimeContext&) override {}
  void stop() override {}

 private:
  std::string id_;
  apps::TovixAppManifest manifest_;
};

TovixAppSettingSchema numberSchema(std::optional<double> defaultNumber, std::optional<double> minValue,
                                   std::optional<double> maxValue) {
  TovixAppSettingSchema schema;
  schema.defaultNumber = defaultNumber;
  schema.minValue = minValue;
  schema.maxValue = maxValue;
  return schema;
}

class AppSettingsTest : public ::testing::Test {
 protected:
  std::unique_ptr<AppSettings> makeSettings() {
    return std::make_unique<AppSettings>(
        *standard_, [this](const std::string& appId, const std::string& name) { told_.push_back(appId + " " + name); });
  }
  void store(const std::string& appId, const std::string& name, DefaultsValue value) {
    standard_->set(AppSettings::key(appId, name), std::move(value));
  }

  platform::testing::TempFolder folder_;
  platform::ManualClock clock_{1'700'000'000};
  std::unique_ptr<platform::Defaults> standard_ =
      std::make_unique<platform::Defaults>(folder_ / "standard.json", clock_);
  std::vector<std::string> told_;
  std::unique_ptr<AppSettings> settings_ = makeSettings();
};

TEST_F(AppSettingsTest, NumbersAreHeldToTheSchemaBoundsButDefaultsAreNot) {
  struct Case {
    std::optional<DefaultsValue> stored;
    TovixAppSettingSchema schema;
    double expected;
  };
  const auto bounded = numberSchema(300, 5, 120);
  const std::vector<Case> cases = {
      {std::nullopt, bounded, 300},
      {"3", bounded, 5},
      {"5", bounded, 5},
      {"200", bounded, 120},
      {"45.5", bounded, 45.5},
      {"-7", numberSchema(std::nullopt, std::nullopt, 10), -7},
      {"1e3", numberSchema(std::nullopt, 0, std::nullopt), 1000},
      {"true", bounded, 300},
      {"\"45\"", bounded, 300},
      {"[45]", bounded, 300},
      {"forty", bounded, 300},
      {"1e400", bounded, 300},
      {"", bounded, 300},
      {DefaultsValue(45), bounded, 300},
      {std::nullopt, numberSchema(std::nullopt, 5, 120), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(c.expected) + " from a stored value" : "nothing stored");
    if (c.stored)
      store("water", "interval", *c.stored);
    else
      standard_->remove(AppSettings::key("water", "interval"));
    EXPECT_EQ(settings_->settingNumber("water", "interval", c.schema), c.expected);
  }
}

TEST_F(AppSettingsTest, BooleansAndTextsFallBackToTheSchemaDefaultThenToFalseAndEmpty) {
  struct Case {
    std::string name;
    std::optional<std::string> stored;
    std::optional<bool> defaultBoolean;
    std::optional<std::string> defaultString;
    bool expectedBool;
    std::string expectedString;
  };
  const std::vector<Case> cases = {
      {"nothing stored, no defaults", std::nullopt, std::nullopt, std::nullopt, false, ""},
      {"nothing stored, defaults", std::nullopt, true, "calm", true, "calm"},
      {"a Boolean", "false", true, "calm", false, "calm"},
      {"a text", "\"lo\\/fi \\\"2\\\"\"", true, "calm", true, "lo/fi \"2\""},
      {"a number", "1", false, "calm", false, "calm"},
      {"unquoted text", "lofi", std::nullopt, std::nullopt, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored)
      store("music", "mood", *c.stored);
    else
      standard_->remove(AppSettings::key("music", "mood"));
    TovixAppSettingSchema schema;
    schema.defaultBoolean = c.defaultBoolean;
    schema.defaultString = c.defaultString;
    EXPECT_EQ(settings_->settingBool("music", "mood", schema), c.expectedBool);
    EXPECT_EQ(settings_->settingString("music", "mood", schema), c.expectedString);
  }
}

TEST_F(AppSettingsTest, AWriteStoresTheValuesJsonTextAndTellsTheApp) {
  struct Case {
    AppSettings::Value value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {true, "true"},
      {45.5, "45.5"},
      {std::string("a/b \"c\""), R"("a\/b \"c\"")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    told_.clear();
    settings_->writeSetting("break", "choice", c.value);
    EXPECT_EQ(standard_->object("appSettings.break.choice"), DefaultsValue(c.text));
    EXPECT_EQ(told_, std::vector<std::string>{"break choice"});
  }
}

TEST_F(AppSettingsTest, ANumberJsonCannotHoldIsNeitherStoredNorTold) {
  store("break", "minutes", "20");
  for (const double number : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    settings_->writeSetting("break", "minutes", number);
  }
  EXPECT_EQ(settings_->settingNumber("break", "minutes", {}), 20);
  EXPECT_TRUE(told_.empty());
}

TEST_F(AppSettingsTest, ValuesWrittenThisRunWinOverTheDefaultsUntilARestart) {
  settings_->writeSetting("water", "goal", 8.0);
  store("water", "goal", "3");
  EXPECT_EQ(settings_->settingNumber("water", "goal", {}), 8);

  settings_ = makeSettings();
  EXPECT_EQ(settings_->settingNumber("water", "goal", {}), 3);
}

TEST_F(AppSettingsTest, OnlyAChangedValueSignals) {
  int changes = 0;
  const platform::ScopedConnection connection = settings_->changed().connect([&] { ++changes; });

  settings_->writeSetting("water", "goal", 8.0);
  settings_->writeSetting("water", "goal", 8.0);
  settings_->writeSetting("water", "sound", 8.0);
  settings_->writeSetting("water", "goal", 9.0);

  EXPECT_EQ(changes, 3);
  EXPECT_EQ(told_.size(), 4U);
}

TEST_F(AppSettingsTest, AContextReadsTheAppsOwnDeclaredSettingsAndWritesAnyName) {
  TovixAppSettingSchema enabled;
  enabled.type = apps::TovixAppSettingType::boolean;
  enabled.defaultBoolean = true;
  const SettingsApp app("water", {{"enabled", enabled}, {"goal", numberSchema(6, 1, 12)}});
  store("water", "goal", "20");
  store("water", "undeclared", "\"stored\"");
  store("break", "enabled", "false");

  const auto context = settings_->makeSettingsContext(app);

  EXPECT_EQ(context.schema, app.manifest().settings);
  EXPECT_TRUE(context.boolValue("enabled"));
  EXPECT_EQ(context.number("goal"), 12);
  EXPECT_EQ(context.string("undeclared"), "");
  EXPECT_FALSE(context.boolValue("undeclared"));
  EXPECT_EQ(context.number("undeclared"), 0);

  context.setString("undeclared", "new");
  context.setBool("enabled", false);
  context.setNumber("goal", 4);
  EXPECT_EQ(standard_->string("appSettings.water.undeclared"), "\"new\"");
  EXPECT_FALSE(context.boolValue("enabled"));
  EXPECT_EQ(context.number("goal"), 4);
  EXPECT_EQ(told_, (std::vector<std::string>{"water undeclared", "water enabled", "water goal"}));
}

TEST_F(AppSettingsTest, AContextOutlivingItsSettingsReadsNothingAndWritesNothing) {
  const SettingsApp app("water", {{"goal", numberSchema(6, std::nullopt, std::nullopt)}});
  const auto context = settings_->makeSettingsContext(app);
  settings_.reset();

  context.setNumber("goal", 9);
  EXPECT_EQ(context.number("goal"), 0);
  EXPECT_FALSE(standard_->object("appSettings.water.goal"));
  EXPECT_TRUE(told_.empty());
}

}  // namespace
}  // namespace tovix::store

/*
 * Keeps a program's settings in a QSettings owned by the private Store, either in the platform's
 * usual place for an organisation and application or in one INI file named by path. Each read and
 * write addresses its value as "section/key", so a section becomes a QSettings group. Writes
 * change the values held by QSettings; Sync forces them out and turns a QSettings error into an
 * Error naming the file from Location.
 */
#include "platform/settings.h"

#include <QSettings>
#include <QString>

namespace platform {

namespace {

// Passes the size explicitly, so a string_view that is not null-terminated converts correctly.
QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Section/Key": a section is a group of keys.
QString KeyIn(std::string_view section, std::string_view key) {
    // For example, section "Window" and key "Left" give "Window/Left".
    return ToQt(section) + QLatin1Char('/') + ToQt(key);
}

}  // namespace

struct Settings::Store {
    explicit Store(const QString& organisation, const QString& application)
        : settings(QSettings::NativeFormat, QSettings::UserScope, organisation, application) {}
    explicit Store(const QString& file) : settings(file, QSettings::IniFormat) {}

    QSettings settings;
};

Settings::Settings(std::string_view organisation, std::string_view application)
    : store_(std::make_unique<Store>(ToQt(organisation), ToQt(application))) {}

Settings::Settings(std::unique_ptr<Store> store) : store_(std::move(store)) {}

Settings Settings::InFile(const std::filesystem::path& file) {
    return Settings(std::make_unique<Store>(QString::fromStdString(file.string())));
}

Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;
Settings::~Settings() = default;

int Settings::ReadInt(std::string_view section, std::string_view key, int fallback) const {
    bool ok = false;
    // A missing key yields an invalid QVariant and stored text such as "abc" fails to convert;
    // both leave ok false, so the fallback is returned.
    const int value = store_->settings.value(KeyIn(section, key)).toInt(&ok);
    return ok ? value : fallback;
}

std::string Settings::ReadText(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
    const QVariant value = store_->settings.value(KeyIn(section, key));
    // Only a missing key gives the fallback; a stored empty string comes back as an empty string.
    if (!value.isValid()) return std::string(fallback);
    return value.toString().toStdString();
}

void Settings::WriteInt(std::string_view section, std::string_view key, int value) {
    store_->settings.setValue(KeyIn(section, key), value);
}

void Settings::WriteText(std::string_view section, std::string_view key, std::string_view value) {
    store_->settings.setValue(KeyIn(section, key), ToQt(value));
}

Status Settings::Sync() {
    store_->settings.sync();
    // Errors are checked only after sync, so an access or format error from an earlier write is
    // reported here.
    if (store_->settings.status() == QSettings::NoError) return {};
    return Error{"cannot write the settings to '" + Location() + "'"};
}

std::string Settings::Location() const { return store_->settings.fileName().toStdString(); }

}  // namespace platform

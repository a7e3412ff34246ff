/*
 * Builds four JSON sections about start-up and hands them to the state dump as one table of names
 * and functions. Each function looks up the managers when it is called, so a section shows the
 * state at that moment, and each has a fallback for a missing manager.
 */
#include "ui/start_up_dump.h"

#include <nlohmann/json.hpp>

#include "persistence/preference_keys.h"
#include "persistence/rest_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/state_dump.h"
#include "platform/store/preference_store.h"
#include "ui/how_to_play.h"
#include "ui/loading_screen.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

nlohmann::json Login() {
    const RestManager* rest = RestManager::Instance();
    UIManager* ui = UIManager::Instance();
    const LoadingScreen* screen = ui ? ui->loading.Get() : nullptr;
    // The loading screen's setting wins; the rest manager's address is used only when that setting
    // is empty or there is no screen.
    std::string apiBase = screen ? screen->apiBaseSetting : std::string{};
    if (apiBase.empty() && rest) apiBase = rest->apiBase;
    return {{"onLogin", rest && rest->onLogin},
            {"mode", std::string(ToString(screen ? screen->loginMode : LoginMode::none))},
            {"apiBase", apiBase}};
}

nlohmann::json StartUp() {
    UIManager* ui = UIManager::Instance();
    // Without a UI manager the section is a plain null, not an object with empty fields.
    if (!ui) return nullptr;
    return {{"step", std::string(ToString(ui->startUpStep))}, {"done", ui->OnInit()}, {"failed", ui->startUpFailed}};
}

nlohmann::json Tutorial() {
    UIManager* ui = UIManager::Instance();
    const HowToPlay* htp = ui ? ui->htp.Get() : nullptr;
    if (!htp) return {{"shown", false}, {"page", nullptr}};
    return {{"shown", htp->gameObject()->activeInHierarchy()}, {"page", htp->indexPage}};
}

nlohmann::json Version() {
    UIManager* ui = UIManager::Instance();
    const PreferenceStore& preferences = PreferenceStore::Default();
    // Stays null when no stamp was ever stored, which keeps that case apart from a stored 0.
    nlohmann::json stamp = nullptr;
    if (preferences.HasKey(PreferenceKeys::VERSION)) stamp = preferences.GetInt(PreferenceKeys::VERSION);
    return {{"label", ui ? ui->VersionNumber() : std::string{}}, {"stamp", stamp}};
}

constexpr StateDump::NamedSection kSections[] = {
    {"login", Login}, {"startup", StartUp}, {"tutorial", Tutorial}, {"version", Version}};

}  // namespace

void StartUpDump::Register() { StateDump::AddSections(kSections); }

void StartUpDump::Unregister() { StateDump::RemoveSections(kSections); }

}  // namespace ulvo

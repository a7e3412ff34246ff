#include "ui/start_up_dump.h"

#include <nlohmann/json.hpp>

#include "persistence/preference_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/state_dump.h"
#include "platform/store/preference_store.h"
#include "ui/how_to_play.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

constexpr const char* kSections[] = {"startup", "tutorial", "version"};

nlohmann::json StartUp() {
    UIManager* ui = UIManager::Instance();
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
    nlohmann::json stamp = nullptr;
    if (preferences.HasKey(PreferenceKeys::VERSION)) stamp = preferences.GetInt(PreferenceKeys::VERSION);
    return {{"label", ui ? ui->VersionNumber() : std::string{}}, {"stamp", stamp}};
}

}  // namespace

void StartUpDump::Register() {
    StateDump::AddSection("startup", StartUp);
    StateDump::AddSection("tutorial", Tutorial);
    StateDump::AddSection("version", Version);
}

void StartUpDump::Unregister() {
    for (const char* name : kSections) StateDump::RemoveSection(name);
}

}  // namespace ulvo

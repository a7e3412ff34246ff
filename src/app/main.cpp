// ulvo: parse the settings, build the platform, play, clean up.
#include "app/app_settings.h"
#include "app/game_app.h"
#include "app/quit_signals.h"

int main(int argc, char** argv) {
    ulvo::AppSettings settings;
    if (auto exitCode = settings.Parse(argc, argv)) return *exitCode;
    ulvo::QuitSignals::Install();
    return ulvo::GameApp::Run(settings);
}

// The page's balance check (page.js: ulvoBalanceTable): the balance table as this build computes
// it, from the content the running game loaded, to compare with the desktop build's `ulvo-tool
// balance table`.
#include <emscripten.h>

#include "battle/balance_table.h"
#include "platform/web/page_text.h"
#include "progression/resource_manager.h"

extern "C" EMSCRIPTEN_KEEPALIVE char* ulvo_balance_table(int first, int last) {
    const ulvo::ResourceManager* registry = ulvo::ResourceManager::Instance();
    const std::string text =
        registry && first >= 1 && last >= first ? ulvo::BalanceTable::Rows(first, last, registry->generatorList) : "";
    return ulvo::PageText(text);
}

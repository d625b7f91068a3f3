// Prints applicationDirectory() as the running executable sees it; the help tests
// copy this program to awkward places and compare what it prints.
#include "app/help_documents.hpp"

#include <cstdio>

int main()
{
    std::fputs(vantrel::korvex::gui::app::applicationDirectory().c_str(), stdout);
    return 0;
}

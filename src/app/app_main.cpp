#include "app/app_main.hpp"

namespace vantrel { namespace korvex { namespace gui { namespace app {

int appMain(int, char**)
{
    return 0;   // placeholder until start-up lands
}

}}}}

/*
 * Program entry point: hands the arguments to appMain and returns its result as the exit status.
 */
#include "app/app_main.hpp"

int main(int argc, char** argv)
{
    return vantrel::korvex::gui::app::appMain(argc, argv);
}

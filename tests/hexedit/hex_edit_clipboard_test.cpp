#include "hex_edit_fixture.hpp"

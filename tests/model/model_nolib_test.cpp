// The model where no adapter library can be found: runs from a directory of its own.

#include "data/exception.hpp"
#include "model/model.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Model = vantrel::korvex::gui::model::_::_Model;

std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const vantrel::korvex::gui::data::_::_Exception& e) {
        return e.message;
    }
    return "";
}

TEST(ModelWithoutLibrary, SearchAndConnectSayTheLibraryIsMissing)
{
    Model model;
    Model::DeviceArray devices;
    EXPECT_EQ(messageOf([&] { model.findDevices(&devices); }), "unable to load library");
    EXPECT_FALSE(devices);
    EXPECT_EQ(messageOf([&] { model.connect(0); }), "unable to load library");
    EXPECT_EQ(messageOf([&] { model.setSsMask(2); }), "not connected");
    EXPECT_EQ(messageOf([&] { model.disconnect(); }), "");
}

} // namespace

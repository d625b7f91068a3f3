#pragma once

#include "ui/user_interface.hpp"

#include <boost/bind/bind.hpp>

namespace vantrel { namespace korvex { namespace gui { namespace app {

/// Connects each of the view's 16 requests to its model operation and each of the
/// model's 17 notifications to its view operation, once each, in this order.
/// Every slot is bound to the raw pointer of a trackable object, so destroying the
/// view or the model cuts every connection bound to it. Works with any model class
/// that has the device model's operation and signal names (the real one or a fake).
template <class Model>
void wireViewAndModel(ui::_::_UserInterface& view, Model& model)
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using View = ui::_::_UserInterface;
    View* v = &view;
    Model* m = &model;

    view.requestQuit.connect(boost::bind(&Model::quit, m));
    view.requestFindDevices.connect(boost::bind(&Model::findDevices, m, _1));
    view.requestConnect.connect(boost::bind(&Model::connect, m, _1));
    view.requestDisconnect.connect(boost::bind(&Model::disconnect, m));
    view.requestSsMask.connect(boost::bind(&Model::setSsMask, m, _1));
    view.requestSpiMode.connect(boost::bind(&Model::setSpiMode, m, _1));
    view.requestBitorder.connect(boost::bind(&Model::setBitorder, m, _1));
    view.requestTargetPower.connect(boost::bind(&Model::setTargetPower, m, _1));
    view.requestSsPolarity.connect(boost::bind(&Model::setSsPolarity, m, _1));
    view.requestOutputEnable.connect(boost::bind(&Model::setOutputEnable, m, _1));
    view.requestExpectedBytes.connect(boost::bind(&Model::setExpectedBytes, m, _1));
    view.requestBitrate.connect(boost::bind(&Model::setBitrate, m, _1));
    view.requestDelay.connect(boost::bind(&Model::setDelay, m, _1));
    view.requestDelayUnit.connect(boost::bind(&Model::setDelayUnit, m, _1));
    view.requestData.connect(boost::bind(&Model::setData, m, _1));
    view.requestTransact.connect(boost::bind(&Model::transact, m, _1));

    model.confirmQuit.connect(boost::bind(&View::onConfirmQuit, v));
    model.quitConfirmed.connect(boost::bind(&View::onQuitConfirmed, v));
    model.connected.connect(boost::bind(&View::onConnected, v, _1, _2, _3));
    model.disconnected.connect(boost::bind(&View::onDisconnected, v, _1));
    model.ssMaskChanged.connect(boost::bind(&View::onSsMaskChanged, v, _1));
    model.spiModeChanged.connect(boost::bind(&View::onSpiModeChanged, v, _1));
    model.bitorderChanged.connect(boost::bind(&View::onBitorderChanged, v, _1));
    model.targetPowerChanged.connect(boost::bind(&View::onTargetPowerChanged, v, _1));
    model.ssPolarityChanged.connect(boost::bind(&View::onSsPolarityChanged, v, _1));
    model.outputEnableChanged.connect(boost::bind(&View::onOutputEnableChanged, v, _1));
    model.expectedBytesChanged.connect(boost::bind(&View::onExpectedBytesChanged, v, _1));
    model.bitrateChanged.connect(boost::bind(&View::onBitrateChanged, v, _1));
    model.delayChanged.connect(boost::bind(&View::onDelayChanged, v, _1));
    model.delayUnitChanged.connect(boost::bind(&View::onDelayUnitChanged, v, _1));
    model.delayApplied.connect(boost::bind(&View::onDelayApplied, v, _1, _2));
    model.dataChanged.connect(boost::bind(&View::onDataChanged, v, _1));
    model.dataReceived.connect(boost::bind(&View::onDataReceived, v, _1));
}

}}}} // namespace vantrel::korvex::gui::app

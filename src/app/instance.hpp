#pragma once

#include <boost/shared_ptr.hpp>

namespace vantrel { namespace korvex { namespace gui {
namespace ui { namespace _ {
class _UserInterface;
}}
namespace model { namespace _ {
class _Model;
}}
}}}

namespace vantrel { namespace korvex { namespace gui { namespace app { namespace _ {

/// Exit status when the requested view kind does not exist.
constexpr int kExitUnknownViewKind = 2;

/// The application object: owns the view and the model for the whole run and
/// wires them together; afterwards they meet only through signals.
class _Instance
{
public:
    /// Creates the view of the given kind (null counts as ""), the model, and wires them.
    /// An unknown kind yields no view; then no model is made and nothing is wired.
    explicit _Instance(const char* kind);
    _Instance(const _Instance&) = delete;
    _Instance& operator=(const _Instance&) = delete;
    /// Releases the model first, then the view.
    virtual ~_Instance();

    /// Hands control to the view; returns its result, or kExitUnknownViewKind without a view.
    virtual int run(int argc, char** argv);

    /// Whether the factory knew the requested view kind.
    bool hasView() const { return static_cast<bool>(ui); }

private:
    boost::shared_ptr<ui::_::_UserInterface> ui;
    boost::shared_ptr<::vantrel::korvex::gui::model::_::_Model> model;
};

}}}}} // namespace vantrel::korvex::gui::app::_

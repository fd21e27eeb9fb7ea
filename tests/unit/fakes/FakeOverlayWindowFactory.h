/*
 * Replaces real overlay panels with ones that only write to a log. The factory and its panels
 * share a record owned by the test, so the record must outlive them, and the test can read it
 * after the panels are gone.
 */
#pragma once

#include "Services/Overlays/OverlayWindowController.h"

#include <string>
#include <vector>

namespace lumaro {

// Records every panel made and every call on them, in one log shared by all panels.
class FakeOverlayWindowFactory final : public OverlayWindowBuilding {
public:
    struct Record {
        std::vector<OverlayPresentation> presentations;
        std::vector<std::string> log;
    };

    explicit FakeOverlayWindowFactory(Record& record)
        : m_record(record)
    {
    }

    std::shared_ptr<OverlayWindowPresenting> makeWindow(const OverlayPresentation& presentation) override
    {
        m_record.presentations.push_back(presentation);
        // The count is taken after the push, so numbering starts at 1: "show 1" in the log belongs
        // to presentations[0].
        return std::make_shared<Window>(m_record.log, m_record.presentations.size());
    }

private:
    class Window final : public OverlayWindowPresenting {
    public:
        // Refers to the log, not to the factory, so a panel may outlive the factory that made it.
        Window(std::vector<std::string>& log, std::size_t number)
            : m_log(log)
            , m_name(std::to_string(number))
        {
        }
        void show() override { m_log.push_back("show " + m_name); }
        void dismiss(bool animated) override { m_log.push_back((animated ? "fade " : "close ") + m_name); }

    private:
        std::vector<std::string>& m_log;
        std::string m_name;
    };

    Record& m_record;
};

}  // namespace lumaro

#pragma once

#include "Services/AppFinder/AppFinderOverlayWindowBuilding.h"

#include <string>
#include <vector>

namespace lumaro::testing {

// Records every panel made and every call on them, in one log shared by all panels.
class FakeAppFinderOverlayWindowFactory final : public AppFinderOverlayWindowBuilding {
public:
    struct Record {
        // The presentation each panel was made with, in order of making.
        std::vector<AppFinderOverlayPresentation> made;
        // The latest presentation each panel was given, indexed like `made`.
        std::vector<AppFinderOverlayPresentation> current;
        std::vector<std::string> log;
    };

    explicit FakeAppFinderOverlayWindowFactory(Record& record)
        : m_record(record)
    {
    }

    std::shared_ptr<AppFinderOverlayWindowPresenting> makeWindow(
        const AppFinderOverlayPresentation& presentation) override
    {
        m_record.made.push_back(presentation);
        m_record.current.push_back(presentation);
        return std::make_shared<Window>(m_record, m_record.made.size() - 1);
    }

private:
    class Window final : public AppFinderOverlayWindowPresenting {
    public:
        Window(Record& record, std::size_t index)
            : m_record(record)
            , m_index(index)
            , m_name(std::to_string(index + 1))
        {
        }
        void show() override { m_record.log.push_back("show " + m_name); }
        void dismiss(bool animated) override
        {
            m_record.log.push_back((animated ? "fade " : "close ") + m_name);
        }
        void update(const AppFinderOverlayPresentation& presentation) override
        {
            m_record.current[m_index] = presentation;
            m_record.log.push_back("update " + m_name);
        }

    private:
        Record& m_record;
        std::size_t m_index;
        std::string m_name;
    };

    Record& m_record;
};

}  // namespace lumaro::testing

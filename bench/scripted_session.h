#pragma once

// The session of a benchmark whose steps may ask a question: the generated practice's, its
// questions answered from a script, as nobody is there to close a message box. For the programs
// that link karmo_testing.
#include "bench/bench_support.h"
#include "core/base/clock.h"
#include "core/base/session.h"
#include "testing/scripted_interaction.h"

namespace karmo::bench {

class ScriptedSession {
  public:
    // The session on `practice` (made when first asked for), with its clock unless one is given;
    // `setUp` readies it (the user, the practice's name...).
    explicit ScriptedSession(BenchPractice& practice, std::function<void(Session&)> setUp = {},
                             karmo::Clock* clock = nullptr)
        : practice_(practice), setUp_(std::move(setUp)), clock_(clock) {
        AtClose([this] { session_.reset(); });
    }

    Session& get() {
        if (!session_) {
            GeneratedPractice& p = practice_.get();
            session_ = std::make_unique<Session>(
                p.db, ui_, clock_ ? *clock_ : static_cast<karmo::Clock&>(p.clock), p.paths);
            if (setUp_)
                setUp_(*session_);
        }
        return *session_;
    }

    // The script the session's questions are answered from, and what it was told.
    testing::ScriptedInteraction& ui() { return ui_; }

  private:
    BenchPractice& practice_;
    std::function<void(Session&)> setUp_;
    karmo::Clock* clock_;
    testing::ScriptedInteraction ui_;
    std::unique_ptr<Session> session_;
};

}  // namespace karmo::bench

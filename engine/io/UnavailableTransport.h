#pragma once
// The web transport of a build without one of its own (the browser build, until its requests go through
// the page): every request fails at the next poll with a reason that names no URL.
#include "engine/io/WebTransport.h"

#include <string>
#include <utility>
#include <vector>

namespace globe {

class UnavailableTransport : public WebTransport {
public:
    void Begin(int id, const std::string&) override { pending.push_back(id); }
    void Cancel(int id) override { std::erase(pending, id); }
    std::vector<std::pair<int, WebResponse>> Poll() override {
        std::vector<std::pair<int, WebResponse>> done;
        for (int id : pending) done.emplace_back(id, WebResponse::Failure("web requests are not available in this build"));
        pending.clear();
        return done;
    }

private:
    std::vector<int> pending;
};

}  // namespace globe

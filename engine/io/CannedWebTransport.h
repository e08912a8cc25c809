#pragma once
// The transport of tests: no network, requests are answered from what the test supplies.
// A request stays pending until `answer` gives a response for its URL or the test calls Reply.
#include "engine/io/WebTransport.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace globe {

class CannedWebTransport : public WebTransport {
public:
    struct Request {
        int id;
        std::string url;
    };

    // Answers a request by its URL at the next poll; none leaves it pending.
    std::function<std::optional<WebResponse>(const std::string& url)> answer;
    // Every URL asked for, in order.
    std::vector<std::string> urls;
    // Requests begun and neither answered nor cancelled, oldest first.
    std::deque<Request> pending;
    int cancelled = 0;

    // Answers the oldest pending request at the next poll. False when none is pending.
    bool Reply(WebResponse response) {
        for (auto& r : pending) {
            if (replies.contains(r.id)) continue;
            replies.emplace(r.id, std::move(response));
            return true;
        }
        return false;
    }

    void Begin(int id, const std::string& url) override {
        urls.push_back(url);
        pending.push_back({id, url});
    }
    void Cancel(int id) override {
        auto before = pending.size();
        std::erase_if(pending, [id](const Request& r) { return r.id == id; });
        replies.erase(id);
        if (pending.size() != before) ++cancelled;
    }
    std::vector<std::pair<int, WebResponse>> Poll() override {
        std::vector<std::pair<int, WebResponse>> done;
        for (auto it = pending.begin(); it != pending.end();) {
            std::optional<WebResponse> response;
            if (auto r = replies.find(it->id); r != replies.end()) {
                response = std::move(r->second);
                replies.erase(r);
            } else if (answer) {
                response = answer(it->url);
            }
            if (response) {
                done.emplace_back(it->id, std::move(*response));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        return done;
    }

private:
    std::map<int, WebResponse> replies;
};

}  // namespace globe

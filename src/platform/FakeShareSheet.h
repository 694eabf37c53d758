#pragma once

#include <string>
#include <vector>

#include "platform/ShareSheet.h"

// A share sheet that only notes what it was asked to share (tests).
class FakeShareSheet : public ShareSheet {
public:
    struct Request {
        std::string file;
        std::string text;
    };
    std::vector<Request> shares;

    void Share(const std::string& filePath, const std::string& text) override {
        shares.push_back({filePath, text});
    }
};

#pragma once
// What the app needs from the advertising SDK. Calls may throw std::exception; the app
// guards every one of them. Events arrive on the loop thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/events/events.h"

namespace huruf {

// Audience tags sent with every request.
struct RequestConfiguration {
    bool tagForUnderAgeOfConsent = false;
    bool tagForChildDirectedTreatment = false;
};

// A request built with default options: no keywords, no extras.
struct AdRequest {};

enum class BannerSize { Adaptive };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void setUnitId(const std::string& unitId) = 0;
    virtual void setSize(BannerSize size) = 0;
    virtual void setAlignment(HorizontalAlign horizontal, VerticalAlign vertical) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// Emits Dismissed, Shown and FailedToShow.
class Interstitial : public EventSource {
public:
    virtual void setUnitId(const std::string& unitId) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual bool isSupported() const = 0;
    virtual bool supportsNetwork() const = 0;
    virtual void setUpNetwork() = 0;
    virtual RequestConfiguration requestConfiguration() const = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void initialise() = 0;
    // Hands the banner over through `completion`, during this call or later.
    virtual void createBannerView(std::function<void(std::shared_ptr<BannerView>)> completion) = 0;
    virtual bool interstitialsSupported() const = 0;
    virtual std::shared_ptr<Interstitial> createInterstitial() = 0;
};

}  // namespace huruf

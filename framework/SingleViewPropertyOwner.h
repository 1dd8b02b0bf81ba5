#pragma once
// The owner of the view properties for one editor alone, so that the configuration text reads its
// items through the same rows as the "view" message. The setters it takes act on the editor directly,
// with none of the container's refreshing and layout; the others do nothing.
#include "framework/ViewPropertyOwner.h"

class SingleViewPropertyOwner : public ViewPropertyOwner
{
public:
    explicit SingleViewPropertyOwner (VopaEditor& editorToSet) : editor (editorToSet) {}

    int getNumViews() override { return 1; }
    VopaEditor* getView (int) override { return &editor; }

    void setViewVisible (int, int visible) override;
    void setViewAllBuffersVisible (int, int visible) override;
    void setViewDomainAlignGroup (int, juce::String group) override;
    void setViewForegroundColor (int, juce::Colour colour) override;
    void setViewBackgroundColor (int, juce::Colour colour) override;
    void setViewColorMode (int, juce::StringArray modes) override;
    void setViewColorGradientBounds (int, juce::Colour low, juce::Colour high) override;
    void setViewOpacity (int, float opacity) override;
    void setViewLayout (int, juce::String layout) override;
    void setViewShape (int, juce::String shape) override;
    void setViewParameterColumnNames (int, juce::StringArray names, juce::Array<int> columns) override;
    void setViewBounds (int, double min, double max) override;
    void setViewAutoBounds (int, VopaTypes::autobounds_mode mode) override;
    void setViewDepth (int, juce::Array<double> values) override;
    void setViewHeaderVisible (int, VopaTypes::header_visibility visibility) override;
    void setViewHeaderFontStyle (int, juce::Font::FontStyleFlags style) override;
    void setViewHeaderBackgroundColor (int, juce::Colour colour) override;
    void setViewHeaderForegroundColor (int, juce::Colour colour) override;
    void setViewHeaderBorderColor (int, juce::Colour colour) override;
    void setViewGridColor (int, juce::Colour colour) override;

private:
    VopaEditor& editor;
};

// A fresh director, texture cache and key-value store for every test, run
// headless at 60 frames a second.
#pragma once

#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <memory>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        driver = std::make_unique<engine::HeadlessDriver>(engine::Size(480, 320));
    }

    void TearDown() override {
        engine::Director::destroyInstance();
        engine::BitmapFont::purgeCache();
        engine::TextureCache::destroyInstance();
        engine::AutoreleasePool::current().drain();
    }

    /// Makes a scene the running one and returns it.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        return scene;
    }

    void frames(int n) { driver->runFrames(n); }

    std::unique_ptr<engine::HeadlessDriver> driver;
};

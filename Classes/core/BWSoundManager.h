// Plays the game's sound effects and music. Maps sound kinds to files, picks
// random variants for shots and explosions, and obeys the sound and music
// switches. One instance, made on first use and released at shutdown.
#pragma once

#include <map>
#include <string>

class BWSoundManager {
public:
    enum SoundType : int {
        SoundNone = 0,
        SoundButtonPress = 1,
        SoundExplosion = 2,
        SoundSmallExplosion = 3,
        SoundBadAction = 4,
        SoundLevelGuiPress = 5,
        SoundTurretSlotSelect = 6,
        SoundTurretSelect = 7,
        SoundTurretDeploy = 8,
        SoundTurretDisplace = 9,
        SoundLevelComplete = 10,
        SoundLevelFailed = 11,
    };

    static BWSoundManager* instance();
    static void ReleaseInstance();

    void playEffect(SoundType type);
    /// `name` is a path under the assets without the extension.
    void playEffect(std::string name);
    void preloadEffect(SoundType type);
    void preloadEffect(std::string name);
    void playExplosionEffect(SoundType type);
    /// `projectileType` is a BWProjectile::Type; `level` the firing turret's level.
    void playProjectileEffect(int projectileType, int level);

    /// Stops the music playing and plays this one, looping (whatever the switch says).
    void playBackgroundMusic(std::string name);
    void playMenuMusic();
    void playLevelMusic();

    /// The file base name for a shot, or "" when the kind is silent.
    static std::string projectileSoundName(int projectileType, int level, long random);

private:
    BWSoundManager();
    std::string fullPath(const std::string& name);

    static BWSoundManager* m_instance;
    std::map<SoundType, std::string> m_sounds;
    /// Where each sound played so far was found (or its relative name, when
    /// it is missing). Every shot and explosion
    /// plays one, and looking a file up asks the file system several times:
    /// cheap on a desktop, but a large share of a battle's frame in the
    /// browser, whose file system is the page's own script.
    std::map<std::string, std::string> m_soundPaths;
};

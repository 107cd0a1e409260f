/*
 * Plays voices through OpenAL, using each source's OpenAL id directly as its VoiceId. Open must
 * get a device and a current context before an instance exists, so the methods can call OpenAL
 * without checking for either. Clips are uploaded to buffers on first use and shared by every
 * voice that plays them. Each voice's placement is also kept on this side, because OpenAL's
 * position and rolloff depend on whether the voice is spatial. Calls for ids not in the sources
 * map are ignored or answered with a neutral value.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace lh {

namespace {

// The game's space is left-handed (z forward); OpenAL's is right-handed (the listener looks
// down -z), so z flips on the way in.
glm::vec3 ToOpenAl(glm::vec3 v) {
    return {v.x, v.y, -v.z};
}

}  // namespace

struct OpenAlAudioDevice::State {
    struct Source {
        // The position is recorded even while the voice is flat, so that turning it spatial puts
        // it in the right place at once.
        bool spatial = false;
        float minDistance = 1;
        float maxDistance = 500;
        glm::vec3 position{0.0f};
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    bool floatSamples = false;
    // Keyed by address, so a clip must stay alive and in place as long as this device; another
    // clip at a reused address would be given the old one's buffer.
    std::unordered_map<const AudioClip*, ALuint> buffers;
    std::unordered_map<VoiceId, Source> sources;

    Source* Find(VoiceId voice) {
        const auto found = sources.find(voice);
        return found == sources.end() ? nullptr : &found->second;
    }
    bool Has(VoiceId voice) const { return sources.contains(voice); }

    ALuint BufferFor(const AudioClip& clip) {
        if (const auto found = buffers.find(&clip); found != buffers.end()) return found->second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const auto rate = static_cast<ALsizei>(clip.sampleRate());
        // Float samples go up unchanged where the extension exists; otherwise they are converted
        // to 16-bit. alBufferData copies the data, so the temporary vector may go afterwards.
        if (clip.format() == SampleFormat::Float32 && floatSamples) {
            const auto samples = clip.floatSamples();
            alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                         static_cast<ALsizei>(samples.size_bytes()), rate);
        } else {
            const auto pcm = clip.ToPcm16();
            alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])), rate);
        }
        buffers.emplace(&clip, buffer);
        return buffer;
    }

    // Where OpenAL should hear a source: at its place in the world, or on the listener.
    void Place(VoiceId voice, const Source& s) {
        const ALuint id = voice;
        // A flat voice is made relative to the listener at offset zero, which keeps it on the ears
        // wherever they move, and a rolloff of 0 switches off fading with distance.
        alSourcei(id, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
        alSourcef(id, AL_ROLLOFF_FACTOR, s.spatial ? 1.0f : 0.0f);
        alSourcef(id, AL_REFERENCE_DISTANCE, s.minDistance);
        alSourcef(id, AL_MAX_DISTANCE, s.maxDistance);
        const glm::vec3 at = s.spatial ? ToOpenAl(s.position) : glm::vec3(0.0f);
        alSource3f(id, AL_POSITION, at.x, at.y, at.z);
    }

    ALint StateOf(VoiceId voice) const {
        // An unknown voice counts as never started, so it is neither playing nor paused.
        if (!Has(voice)) return AL_INITIAL;
        ALint state = AL_INITIAL;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        return state;
    }
};

Result<std::unique_ptr<OpenAlAudioDevice>> OpenAlAudioDevice::Open(const std::string& outputName) {
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
    if (!state->device) {
        return Error{outputName.empty()
                         ? std::string("no sound output could be opened")
                         : fmt::format("the sound output '{}' could not be opened", outputName)};
    }
    state->context = alcCreateContext(state->device, nullptr);
    if (!state->context || !alcMakeContextCurrent(state->context)) {
        // The error has to be read while the device is still open. The context, if there is one,
        // is then destroyed before the device it belongs to.
        const ALCenum error = alcGetError(state->device);
        if (state->context) alcDestroyContext(state->context);
        alcCloseDevice(state->device);
        return Error{
            fmt::format("the sound output opened but refused a mixing context (ALC "
                        "error 0x{:x})",
                        error)};
    }
    const ALCchar* name = alcGetString(state->device, ALC_DEVICE_SPECIFIER);
    state->name = name ? name : "";
    // This query needs a current context, so it comes after alcMakeContextCurrent.
    state->floatSamples = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // With a rolloff of 1 the gain is the minimum distance divided by the actual one, held between
    // the two limits. For limits of 1 and 500, a source 4 units away plays at 1/4, one closer than
    // 1 at full gain, and one beyond 500 stays at 1/500.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The constructor is private, out of make_unique's reach, hence the plain new.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(state)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Sources go before buffers, because OpenAL will not delete a buffer that is still attached to
    // a source. The context and then the device follow, since the calls above need both.
    for (const auto& [voice, source] : state_->sources) {
        const ALuint id = voice;
        alSourceStop(id);
        alDeleteSources(1, &id);
    }
    for (const auto& [clip, buffer] : state_->buffers)
        alDeleteBuffers(1, &buffer);
    // A context should not be destroyed while current, but one that somebody else has made current
    // is left alone.
    if (alcGetCurrentContext() == state_->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(state_->context);
    alcCloseDevice(state_->device);
}

const std::string& OpenAlAudioDevice::outputName() const {
    return state_->name;
}

VoiceId OpenAlAudioDevice::CreateVoice() {
    // Clears any earlier error, so that the check below reports on alGenSources alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    // Running out of sources shows up as an error here. An id of 0 is also turned away, since it
    // would read as kNoVoice.
    if (alGetError() != AL_NO_ERROR || id == kNoVoice) return kNoVoice;
    const auto& source = state_->sources.emplace(id, State::Source{}).first->second;
    // Brings the new source in line with the defaults of Source: flat and on the listener.
    state_->Place(id, source);
    return id;
}

void OpenAlAudioDevice::ReleaseVoice(VoiceId voice) {
    if (!state_->Has(voice)) return;
    const ALuint id = voice;
    alSourceStop(id);
    alDeleteSources(1, &id);
    state_->sources.erase(voice);
}

void OpenAlAudioDevice::SetClip(VoiceId voice, const AudioClip* clip) {
    if (!state_->Has(voice)) return;
    // OpenAL refuses a new buffer on a source that is playing or paused, so it is stopped first. A
    // null or empty clip becomes buffer 0, which detaches the old one.
    alSourceStop(voice);
    const ALuint buffer = clip && clip->sampleCount() > 0 ? state_->BufferFor(*clip) : 0;
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenAlAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (state_->Has(voice)) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::SetGain(VoiceId voice, float gain) {
    if (state_->Has(voice)) alSourcef(voice, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlAudioDevice::SetPitch(VoiceId voice, float pitch) {
    // OpenAL rejects a negative pitch, so anything below 0 is sent as 0.
    if (state_->Has(voice)) alSourcef(voice, AL_PITCH, std::max(pitch, 0.0f));
}

void OpenAlAudioDevice::SetSpatial(VoiceId voice, bool spatial) {
    if (State::Source* s = state_->Find(voice)) {
        s->spatial = spatial;
        state_->Place(voice, *s);
    }
}

void OpenAlAudioDevice::SetDistances(VoiceId voice, float minDistance, float maxDistance) {
    if (State::Source* s = state_->Find(voice)) {
        s->minDistance = minDistance;
        s->maxDistance = maxDistance;
        state_->Place(voice, *s);
    }
}

void OpenAlAudioDevice::SetPosition(VoiceId voice, glm::vec3 position) {
    State::Source* s = state_->Find(voice);
    if (!s) return;
    s->position = position;
    // A flat source is relative to the listener, so sending it a world position would shift it off
    // the ears. The value is only stored until SetSpatial calls Place.
    if (!s->spatial) return;
    const glm::vec3 at = ToOpenAl(position);
    alSource3f(voice, AL_POSITION, at.x, at.y, at.z);
}

void OpenAlAudioDevice::Play(VoiceId voice) {
    if (!state_->Has(voice)) return;
    ALint buffer = 0;
    alGetSourcei(voice, AL_BUFFER, &buffer);
    // Buffer 0 means no clip is attached, so there is nothing to start. alSourcePlay itself
    // resumes a paused source and restarts one that is playing.
    if (buffer != 0) alSourcePlay(voice);
}

void OpenAlAudioDevice::Pause(VoiceId voice) {
    // Only a playing voice is paused, so a stopped one does not become resumable.
    if (state_->StateOf(voice) == AL_PLAYING) alSourcePause(voice);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    if (state_->Has(voice)) alSourceStop(voice);
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
    return state_->StateOf(voice) == AL_PLAYING;
}

bool OpenAlAudioDevice::IsPaused(VoiceId voice) const {
    return state_->StateOf(voice) == AL_PAUSED;
}

double OpenAlAudioDevice::PlaybackTime(VoiceId voice) const {
    if (!state_->Has(voice)) return 0;
    ALfloat seconds = 0;
    // The offset counts in the clip's own time, so at pitch 2 it advances two seconds for each
    // second heard.
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetPlaybackTime(VoiceId voice, double seconds) {
    if (state_->Has(voice))
        alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(seconds, 0.0)));
}

float OpenAlAudioDevice::Gain(VoiceId voice) const {
    if (!state_->Has(voice)) return 0;
    ALfloat gain = 0;
    alGetSourcef(voice, AL_GAIN, &gain);
    return gain;
}

void OpenAlAudioDevice::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 at = ToOpenAl(position);
    const glm::vec3 facing = ToOpenAl(forward);
    const glm::vec3 top = ToOpenAl(up);
    // OpenAL takes both directions in one array, facing first and then up. Both are mirrored like
    // the position, so left and right stay correct: facing (0, 0, 1) becomes (0, 0, -1) with x
    // still to the right.
    const ALfloat orientation[] = {facing.x, facing.y, facing.z, top.x, top.y, top.z};
    alListener3f(AL_POSITION, at.x, at.y, at.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioDevice::ApplyMasterVolume(float volume) {
    // The listener's gain scales the whole mix, so each voice keeps its own gain and Gain()
    // reports it without the master volume.
    alListenerf(AL_GAIN, volume);
}

}  // namespace lh

#!/usr/bin/env python3
"""Speaks the sound catalogue's voices with espeak-ng's Mandarin voice, loaded once per
voice through its library rather than started once per word.

    speak_voices.py VOICE_LIST OUT_FOLDER

VOICE_LIST holds lines "id|text"; every text becomes OUT_FOLDER/<id>_1.wav (the male
voice) and OUT_FOLDER/<id>_2.wav (the female voice): mono 16-bit at 16 kHz (plenty for a
synthetic voice, and about a quarter smaller than its own rate), silence trimmed at both ends, a
short fade at each end, normalised to -1 dBFS.
"""
import array
import ctypes
import sys
import warnings
import wave

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop  # the C helpers for scaling and peaks; Python 3.11 still has them

VOICES = {1: b"cmn", 2: b"cmn+f3"}
WORDS_PER_MINUTE = 220
OUT_RATE = 16000
SILENCE = 0.01  # of full scale: what counts as silence at the ends
FADE_SECONDS = 0.005
PEAK = 32767 * 10 ** (-1 / 20)

AUDIO_OUTPUT_SYNCHRONOUS = 2
POS_CHARACTER = 1
ESPEAK_CHARS_UTF8 = 1
ESPEAK_RATE = 1

espeak = ctypes.CDLL("libespeak-ng.so.1")
SynthCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int, ctypes.c_void_p)
espeak.espeak_Synth.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_uint, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_void_p, ctypes.c_void_p]

collected = array.array("h")


@SynthCallback
def collect(samples, count, _events):
    if count > 0:
        collected.extend(samples[:count])
    return 0


def shaped(samples, rate):
    threshold = 32767 * SILENCE
    start = next((i for i, s in enumerate(samples) if abs(s) > threshold), None)
    if start is None:
        raise SystemExit("a voice came out silent")
    end = len(samples) - next(i for i, s in enumerate(reversed(samples)) if abs(s) > threshold)
    data, _ = audioop.ratecv(samples[start:end].tobytes(), 2, 1, rate, OUT_RATE, None)
    out = array.array("h")
    out.frombytes(audioop.mul(data, 2, PEAK / audioop.max(data, 2)))
    fade = min(int(OUT_RATE * FADE_SECONDS), len(out) // 2)
    for i in range(fade):
        out[i] = out[i] * i // fade
        out[-1 - i] = out[-1 - i] * i // fade
    return out


def main():
    voice_list, out_folder = sys.argv[1], sys.argv[2]
    with open(voice_list, encoding="utf-8") as lines:
        voices = [line.rstrip("\n").split("|", 1) for line in lines if line.strip()]
    rate = espeak.espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, None, 0)
    if rate <= 0:
        raise SystemExit("espeak-ng does not start")
    espeak.espeak_SetSynthCallback(collect)
    for gender, name in VOICES.items():
        if espeak.espeak_SetVoiceByName(name) != 0:
            raise SystemExit(f"espeak-ng has no voice {name.decode()}")
        espeak.espeak_SetParameter(ESPEAK_RATE, WORDS_PER_MINUTE, 0)
        for sound_id, text in voices:
            del collected[:]
            data = text.encode("utf-8") + b"\0"
            espeak.espeak_Synth(data, len(data), 0, POS_CHARACTER, 0, ESPEAK_CHARS_UTF8, None, None)
            espeak.espeak_Synchronize()
            with wave.open(f"{out_folder}/{sound_id}_{gender}.wav", "wb") as out:
                out.setnchannels(1)
                out.setsampwidth(2)
                out.setframerate(OUT_RATE)
                out.writeframes(shaped(collected, rate).tobytes())
    espeak.espeak_Terminate()


main()

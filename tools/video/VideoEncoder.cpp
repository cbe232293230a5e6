// VideoEncoder: the film module, the one place that links FFmpeg's libraries
// (libavformat, libavcodec, libswscale, libswresample, libavutil). VideoFile
// loads it at its first open and reaches it through the call table of
// VideoModule.h, so a run that films nothing never loads those libraries.
//
// Threads: the caller's thread hands each picture, as a copy of its words, to
// an encoding thread through a short queue and goes on drawing; the encoding
// thread converts it and feeds the encoder. VP9 takes one picture at a time,
// so its film is cut into segments of one key frame interval, each encoded
// from its key frame by an encoder of its own, on several threads at once;
// the other formats have one encoding thread for the whole film. Packets go
// to the muxer in segment order, the sound's from the caller's thread, and
// the muxer interleaves them by time, so the file does not depend on which
// thread was quicker. The first error of any thread ends them all and comes
// back from the caller's next call.
// Pictures: converted once into the encoding thread's frame, sent again for
// every repeat (the encoders reference it, so it is made writable before it
// changes). The lossless format gets the words themselves (bgr0 is 0x00RRGGBB in memory),
// enlarged by repeating them. For yuv420p at an even scale every 2 x 2 chroma
// block lies inside one source pixel, so libswscale converts at the source
// size (yuv444p) and the planes are enlarged the same way; at an odd scale
// libswscale enlarges with point sampling itself.
// Sound: converted by libswresample into the encoder's format and rate, then
// cut into the encoder's frame size through a FIFO.
#include "OutputFile.h"
#include "VideoModule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/buffer.h>
#include <libavutil/channel_layout.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace praxi {

namespace {

// ---- Formats

struct Format {
  const char* extension;
  const char* muxer;
  const char* videoName;
  const char* videoEncoder;
  AVPixelFormat pixels;
  const char* audioName;  // null: no sound
  const char* audioEncoder;
  AVSampleFormat samples;
  int32_t sampleRate;
  int64_t audioBitrate;  // 0: lossless
};

// One row per extension. The sample format and rate must be ones the named encoder accepts, since
// open() copies them straight into its context; the resampler bridges the gap from the 44100 Hz
// 16-bit input, for instance to 48000 Hz for Opus.
const Format FORMATS[] = {
    {".mp4", "mp4", "H.264", "libx264", AV_PIX_FMT_YUV420P, "AAC", "aac", AV_SAMPLE_FMT_FLTP, 44100, 160000},
    {".webm", "webm", "VP9", "libvpx-vp9", AV_PIX_FMT_YUV420P, "Opus", "libopus", AV_SAMPLE_FMT_S16, 48000, 128000},
    {".mkv", "matroska", "FFV1", "ffv1", AV_PIX_FMT_BGR0, "FLAC", "flac", AV_SAMPLE_FMT_S16, 44100, 0},
    {".webp", "webp", "WebP", "libwebp_anim", AV_PIX_FMT_YUV420P, nullptr, nullptr, AV_SAMPLE_FMT_NONE, 0, 0},
};

// The text must be longer than the tail, so a path that is nothing but ".mp4" does not match. The
// comparison is case-sensitive.
bool endsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() > n && text.compare(text.size() - n, n, tail) == 0;
}

const Format* formatOf(const std::string& path) {
  for (const Format& f : FORMATS)
    if (endsWith(path, f.extension)) return &f;
  return nullptr;
}

// A null name counts as present, so a format without sound passes the same test as the others.
bool hasEncoder(const char* name) { return name == nullptr || avcodec_find_encoder_by_name(name) != nullptr; }

std::string formatName(const Format& f) {
  std::string name = std::string(f.extension) + " (" + f.videoName;
  if (f.audioName) name += std::string(" + ") + f.audioName;
  return name + ")";
}

std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Each element factor times across, each row factor times down.
template <class T>
void enlarge(const uint8_t* in, int inStride, int32_t width, int32_t height, int32_t factor, uint8_t* out,
             int outStride) {
  // With factor 3 a row "a b" becomes "a a a b b b", and that row is then copied to the two below
  // it. Strides are in bytes and may include padding, so rows are located on byte pointers before
  // the cast and only rowBytes are copied.
  const size_t rowBytes = static_cast<size_t>(width) * factor * sizeof(T);
  for (int32_t y = 0; y < height; ++y) {
    const T* from = reinterpret_cast<const T*>(in + static_cast<ptrdiff_t>(y) * inStride);
    uint8_t* first = out + static_cast<ptrdiff_t>(y) * factor * outStride;
    T* to = reinterpret_cast<T*>(first);
    for (int32_t x = 0; x < width; ++x)
      for (int32_t k = 0; k < factor; ++k) to[x * factor + k] = from[x];
    for (int32_t k = 1; k < factor; ++k) std::memcpy(first + static_cast<ptrdiff_t>(k) * outStride, first, rowBytes);
  }
}

std::string formatList() {
  std::string list;
  for (const Format& f : FORMATS)
    if (hasEncoder(f.videoEncoder) && hasEncoder(f.audioEncoder)) list += (list.empty() ? "" : ", ") + formatName(f);
  return list;
}

// ---- Pictures

// The runner's words as the encoder's picture, enlarged. One for each encoding
// thread: a libswscale context is not shared between threads.
struct Converter {
  VideoSettings settings;
  AVFrame* picture = nullptr;
  AVFrame* small = nullptr;  // yuv444p at the source size, for an even scale
  SwsContext* scaler = nullptr;

  Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    av_frame_free(&picture);
    av_frame_free(&small);
    sws_freeContext(scaler);
  }

  int open(const VideoSettings& wanted, AVPixelFormat pixels) {
    settings = wanted;
    if (!(picture = av_frame_alloc())) return AVERROR(ENOMEM);
    picture->format = pixels;
    picture->width = settings.width * settings.scale;
    picture->height = settings.height * settings.scale;
    if (const int result = av_frame_get_buffer(picture, 0); result < 0) return result;
    if (pixels == AV_PIX_FMT_YUV420P && settings.scale % 2 == 0) {
      if (!(small = av_frame_alloc())) return AVERROR(ENOMEM);
      small->format = AV_PIX_FMT_YUV444P;
      small->width = settings.width;
      small->height = settings.height;
      if (const int result = av_frame_get_buffer(small, 0); result < 0) return result;
      scaler = sws_getContext(settings.width, settings.height, AV_PIX_FMT_BGR0, settings.width, settings.height,
                              AV_PIX_FMT_YUV444P, SWS_POINT, nullptr, nullptr, nullptr);
    } else if (pixels != AV_PIX_FMT_BGR0) {
      scaler = sws_getContext(settings.width, settings.height, AV_PIX_FMT_BGR0, picture->width, picture->height, pixels,
                              SWS_POINT, nullptr, nullptr, nullptr);
    }
    return pixels != AV_PIX_FMT_BGR0 && !scaler ? AVERROR(ENOMEM) : 0;
  }

  int convert(const uint32_t* pixels) {
    if (const int result = av_frame_make_writable(picture); result < 0) return result;
    const VideoSettings& v = settings;
    const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(pixels)};
    const int stride[1] = {v.width * 4};
    if (small) {
      sws_scale(scaler, source, stride, 0, v.height, small->data, small->linesize);
      enlarge<uint8_t>(small->data[0], small->linesize[0], v.width, v.height, v.scale, picture->data[0],
                       picture->linesize[0]);
      for (int plane : {1, 2})
        enlarge<uint8_t>(small->data[plane], small->linesize[plane], v.width, v.height, v.scale / 2,
                         picture->data[plane], picture->linesize[plane]);
    } else if (scaler) {
      sws_scale(scaler, source, stride, 0, v.height, picture->data, picture->linesize);
    } else {
      enlarge<uint32_t>(source[0], stride[0], v.width, v.height, v.scale, picture->data[0], picture->linesize[0]);
    }
    return 0;
  }
};

// ---- Encoding threads

constexpr int32_t SOUND_RATE = VideoFile::SOUND_RATE;
constexpr int64_t WHOLE_FILM = INT64_MAX;  // the segment length of a format encoded in one piece
constexpr int64_t VP9_KEY_INTERVAL = 128;  // frames; libvpx's own default, now also the segment length

// A copy of the runner's words, shared by the jobs that show it; its buffer
// goes back to the film's pool (no fresh pages for every picture).
using Picture = std::shared_ptr<AVBufferRef>;

// Frames pts ... pts + count - 1 of one segment showing one picture; without
// a picture, the end of the segment.
struct Job {
  Picture pixels;
  int64_t pts = 0, count = 0;
  int64_t segment = 0;
};

// Packets on their way to the muxer, freed with the list.
struct Packets {
  std::vector<AVPacket*> list;

  Packets() = default;
  Packets(const Packets&) = delete;
  Packets& operator=(const Packets&) = delete;
  ~Packets() { clear(); }
  void clear() {
    for (AVPacket*& p : list) av_packet_free(&p);
    list.clear();
  }
};

// One encoding thread: its queue, the encoder of the segment under way and
// that segment's packets not yet written.
struct Encoder {
  std::deque<Job> jobs;  // under State::lock
  AVCodecContext* codec = nullptr;
  Converter converter;
  Packets packets;
  std::thread thread;

  ~Encoder() { avcodec_free_context(&codec); }
};

// Sends a frame (null: the end) and appends every packet that comes out.
int encode(AVCodecContext* codec, const AVFrame* frame, Packets& packets) {
  int result = avcodec_send_frame(codec, frame);
  while (result >= 0) {
    AVPacket* packet = av_packet_alloc();
    if (!packet) return AVERROR(ENOMEM);
    result = avcodec_receive_packet(codec, packet);
    if (result < 0) {
      av_packet_free(&packet);
      return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
    }
    packets.list.push_back(packet);
  }
  return result;
}

// ---- State

// FFmpeg's side of one open film file.
struct State {
  std::unique_ptr<OutputFile> out;  // first in, last out: removed after the muxer let go of it
  const Format* format = nullptr;
  VideoSettings settings;
  AVFormatContext* muxer = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* samples = nullptr;
  SwrContext* resampler = nullptr;
  AVAudioFifo* fifo = nullptr;
  int64_t videoPts = 0;  // frames handed to the encoding threads
  int64_t audioPts = 0;  // in the encoder's samples
  bool headerWritten = false;

  AVBufferPool* pictures = nullptr;                // of the runner's words, one picture each
  std::vector<std::unique_ptr<Encoder>> encoders;  // segment n goes to encoders[n % size]
  int64_t segmentFrames = WHOLE_FILM;
  size_t queueLength = 4;  // jobs waiting for one encoding thread
  std::mutex lock;         // the muxer and everything below
  std::condition_variable changed;
  int64_t turn = 0;        // the segment whose packets go out now
  int failure = 0;         // the first error of any thread
  bool stopping = false;   // a failure or a discard: every thread ends at once
  bool finishing = false;  // no more jobs come

  ~State() {
    halt();
    encoders.clear();
    av_buffer_pool_uninit(&pictures);  // the buffers are all back
    if (muxer && muxer->pb) avio_closep(&muxer->pb);
    avformat_free_context(muxer);
    avcodec_free_context(&audio);
    av_frame_free(&samples);
    swr_free(&resampler);
    if (fifo) av_audio_fifo_free(fifo);
  }

  void stop(int error) {
    {
      std::lock_guard<std::mutex> held(lock);
      if (failure == 0) failure = error;
      stopping = true;
    }
    changed.notify_all();
  }

  void halt() {
    stop(0);
    join();
  }

  void join() {
    for (const std::unique_ptr<Encoder>& e : encoders)
      if (e->thread.joinable()) e->thread.join();
  }

  int failed() {
    std::lock_guard<std::mutex> held(lock);
    return failure;
  }

  // Writes packets to the muxer (lock held) and empties the list.
  int write(Packets& packets, AVStream* stream, AVRational from) {
    int result = 0;
    for (AVPacket* packet : packets.list) {
      if (result < 0) break;
      av_packet_rescale_ts(packet, from, stream->time_base);
      packet->stream_index = stream->index;
      result = av_interleaved_write_frame(muxer, packet);
      if (result >= 0 && muxer->pb->error < 0) result = muxer->pb->error;
    }
    packets.clear();
    return result;
  }

  int writeLocked(Packets& packets, AVStream* stream, AVRational from) {
    std::lock_guard<std::mutex> held(lock);
    return write(packets, stream, from);
  }

  // An encoder for one segment, or the whole film, as the format wants it.
  int openVideo(AVCodecContext** codec) const;

  // ---- The caller's side

  // Queues a job for its segment's thread, waiting for room; false once stopping.
  bool push(Job job) {
    Encoder& e = *encoders[static_cast<size_t>(job.segment % static_cast<int64_t>(encoders.size()))];
    {
      std::unique_lock<std::mutex> held(lock);
      changed.wait(held, [&] { return stopping || e.jobs.size() < queueLength; });
      if (stopping) return false;
      e.jobs.push_back(std::move(job));
    }
    changed.notify_all();
    return true;
  }

  // Lets the threads finish their queues, then waits for them.
  void finish() {
    {
      std::lock_guard<std::mutex> held(lock);
      finishing = true;
    }
    changed.notify_all();
    join();
  }

  // ---- An encoding thread's side

  void work(Encoder& e) {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [&] { return stopping || finishing || !e.jobs.empty(); });
        if (stopping || e.jobs.empty()) return;
        job = std::move(e.jobs.front());
        e.jobs.pop_front();
      }
      changed.notify_all();  // room in the queue
      const int result = job.pixels ? encodeFrames(e, job) : endSegment(e, job.segment);
      if (result < 0) return stop(result);
    }
  }

  int encodeFrames(Encoder& e, const Job& job) {
    int result = e.codec ? 0 : openVideo(&e.codec);
    if (result < 0 || (result = e.converter.convert(reinterpret_cast<const uint32_t*>(job.pixels->data))) < 0)
      return result;
    for (int64_t i = 0; i < job.count; ++i) {
      e.converter.picture->pts = job.pts + i;
      if ((result = encode(e.codec, e.converter.picture, e.packets)) < 0) return result;
    }
    // The segment now going out is written as it comes; a later one waits.
    std::lock_guard<std::mutex> held(lock);
    return turn == job.segment && !stopping ? write(e.packets, videoStream, e.codec->time_base) : 0;
  }

  int endSegment(Encoder& e, int64_t segment) {
    int result = encode(e.codec, nullptr, e.packets);
    const AVRational timeBase = e.codec->time_base;
    avcodec_free_context(&e.codec);
    {
      std::unique_lock<std::mutex> held(lock);
      changed.wait(held, [&] { return stopping || turn == segment; });
      if (stopping) return 0;
      if (result >= 0) result = write(e.packets, videoStream, timeBase);
      ++turn;
    }
    changed.notify_all();
    return result;
  }

  // Encodes whole encoder frames from the FIFO; with `last` also the rest,
  // padded with silence where the encoder wants full frames.
  int drainSound(bool last) {
    const int size = audio->frame_size > 0 ? audio->frame_size : 1024;
    Packets packets;
    while (av_audio_fifo_size(fifo) >= size || (last && av_audio_fifo_size(fifo) > 0)) {
      const int available = std::min(av_audio_fifo_size(fifo), size);
      const bool shortOk =
          audio->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
      const int count = available < size && !shortOk ? size : available;
      int result = av_frame_make_writable(samples);
      if (result < 0) return result;
      samples->nb_samples = count;
      av_samples_set_silence(samples->data, 0, count, 1, audio->sample_fmt);
      if (av_audio_fifo_read(fifo, reinterpret_cast<void**>(samples->data), available) != available)
        return AVERROR(EIO);
      samples->pts = audioPts;
      audioPts += count;
      if ((result = encode(audio, samples, packets)) < 0 ||
          (result = writeLocked(packets, audioStream, audio->time_base)) < 0)
        return result;
    }
    return 0;
  }
};

// What the call table's handle points to: a film, open while it has its
// state. A refusal before the file existed leaves its reason for error().
struct Handle {
  std::unique_ptr<State> state;
  std::string path, error;
};

Handle& handleOf(void* film) { return *static_cast<Handle*>(film); }
const Handle& handleOf(const void* film) { return *static_cast<const Handle*>(film); }

// ---- Opening

void setOption(AVCodecContext* codec, const char* name, const std::string& value) {
  av_opt_set(codec->priv_data, name, value.c_str(), 0);
}

bool isVp9(const Format& format) { return std::strcmp(format.videoEncoder, "libvpx-vp9") == 0; }

// VP9 segments at once: one encoder keeps about four cores busy, waiting on
// its own last rows; three side by side fill a machine of twelve or more.
int32_t vp9Encoders() { return std::clamp(av_cpu_count() / 4, 1, 3); }

// Quality and speed of each encoder: the lossy ones trade size for filming a
// whole cycle several times faster than it plays.
void tune(AVCodecContext* codec, const Format& format, const VideoSettings& s) {
  const std::string encoder = format.videoEncoder;
  if (s.bitrate > 0) codec->bit_rate = s.bitrate;
  if (encoder == "libx264") {
    // The fastest preset; "animation" adds the B-frames that make held pictures cheap.
    setOption(codec, "preset", "ultrafast");
    setOption(codec, "tune", "animation");
    if (s.bitrate <= 0) setOption(codec, "crf", std::to_string(s.crf >= 0 ? s.crf : 23));
  } else if (encoder == "libvpx-vp9") {
    // The fastest real-time speed, each picture's rows of 64-pixel blocks
    // shared out among up to eight threads over four tile columns (the most a
    // 1024-pixel width allows; more threads only wait on each other), and
    // those threads shared among the segments encoded at once. The
    // screen-content tuning suits flat colours and hard edges: a third smaller
    // at a better worst frame. crf 37 looks at least as good as the .mp4's
    // default in its worst frame and on average, and ends smaller.
    setOption(codec, "deadline", "realtime");
    setOption(codec, "cpu-used", "8");
    setOption(codec, "row-mt", "1");
    setOption(codec, "tile-columns", "2");
    setOption(codec, "tune-content", "screen");
    codec->gop_size = VP9_KEY_INTERVAL;
    codec->thread_count = std::min(av_cpu_count() / vp9Encoders(), 8);
    if (s.bitrate <= 0) {
      codec->bit_rate = 0;
      setOption(codec, "crf", std::to_string(s.crf >= 0 ? s.crf : 37));
    }
  } else if (encoder == "ffv1") {
    codec->level = 3;
    setOption(codec, "slicecrc", "1");
  }
}

int State::openVideo(AVCodecContext** made) const {
  const AVCodec* videoCodec = avcodec_find_encoder_by_name(format->videoEncoder);
  AVCodecContext* codec = *made = avcodec_alloc_context3(videoCodec);
  if (!codec) return AVERROR(ENOMEM);
  codec->width = settings.width * settings.scale;
  codec->height = settings.height * settings.scale;
  codec->pix_fmt = format->pixels;
  codec->time_base = {1, settings.fps};
  codec->framerate = {settings.fps, 1};
  codec->sample_aspect_ratio = {1, 1};
  if (format->pixels == AV_PIX_FMT_YUV420P) {
    codec->colorspace = AVCOL_SPC_SMPTE170M;  // libswscale's default matrix
    codec->color_range = AVCOL_RANGE_MPEG;
  }
  if (muxer->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  tune(codec, *format, settings);
  return avcodec_open2(codec, videoCodec, nullptr);
}

void discardFilm(void* film) { handleOf(film).state.reset(); }

// Before the file exists the reason waits in error(); after, OutputFile says
// it (one line) and removes the file.
bool fail(Handle& h, const std::string& reason) {
  if (h.state) h.state->halt();  // nothing writes while the file goes
  if (h.state && h.state->out) {
    h.state->out->fail(reason);
    h.error.clear();
  } else {
    h.error = h.path + ": " + reason;
  }
  h.state.reset();
  return false;
}

// The encoding threads' encoders and converters; the threads start once the
// header is out.
int makeEncoders(State& s) {
  // VP9 is cut into segments however many threads encode them, so the film
  // is the same on every machine.
  const int32_t count = isVp9(*s.format) ? vp9Encoders() : 1;
  if (isVp9(*s.format)) s.segmentFrames = VP9_KEY_INTERVAL;
  if (count > 1) s.queueLength = static_cast<size_t>(VP9_KEY_INTERVAL) + 1;  // a whole segment, so the next can start
  const size_t bytes = static_cast<size_t>(s.settings.width) * static_cast<size_t>(s.settings.height) * 4;
  if (!(s.pictures = av_buffer_pool_init(bytes, av_buffer_alloc))) return AVERROR(ENOMEM);
  for (int32_t i = 0; i < count; ++i) {
    s.encoders.push_back(std::make_unique<Encoder>());
    if (const int result = s.encoders.back()->converter.open(s.settings, s.format->pixels); result < 0) return result;
  }
  return 0;
}

void startEncoders(State& s) {
  for (const std::unique_ptr<Encoder>& e : s.encoders) {
    Encoder* encoder = e.get();
    encoder->thread = std::thread([&s, encoder] { s.work(*encoder); });
  }
}

bool openFilm(void* film, const char* path, const VideoSettings* wanted) {
  Handle& h = handleOf(film);
  const VideoSettings& settings = *wanted;
  h.state.reset();
  h.path = path;
  h.error.clear();
  av_log_set_level(AV_LOG_QUIET);  // our one line says what went wrong
  const Format* format = formatOf(h.path);
  if (!format) return fail(h, "no film format for this extension; use .mp4, .webm, .mkv or .webp");
  if (settings.width <= 0 || settings.height <= 0 || settings.scale < 1 || settings.fps < 1)
    return fail(h, "empty picture size, scale or frame rate");
  const std::string available = formatList();
  for (const char* encoder : {format->videoEncoder, format->audioEncoder})
    if (!hasEncoder(encoder))
      return fail(h, std::string("this libavcodec has no ") + encoder + " encoder; it can write " +
                         (available.empty() ? "no film format" : available));

  h.state = std::make_unique<State>();
  State& s = *h.state;
  s.format = format;
  s.settings = settings;
  s.out = std::make_unique<OutputFile>(h.path);
  if (!s.out->ok()) return fail(h, "");  // said already

  int result = avformat_alloc_output_context2(&s.muxer, nullptr, format->muxer, nullptr);
  if (result < 0) return fail(h, avError(result));
  // Interleaved by time however late a segment's packets come.
  s.muxer->max_interleave_delta = 0;

  // Video: the first segment's encoder tells the stream its parameters.
  if ((result = makeEncoders(s)) < 0) return fail(h, avError(result));
  if ((result = s.openVideo(&s.encoders.front()->codec)) < 0)
    return fail(h, std::string(format->videoEncoder) + ": " + avError(result));
  const AVCodecContext* video = s.encoders.front()->codec;
  s.videoStream = avformat_new_stream(s.muxer, nullptr);
  avcodec_parameters_from_context(s.videoStream->codecpar, video);
  s.videoStream->time_base = video->time_base;
  s.videoStream->avg_frame_rate = video->framerate;

  // Sound.
  if (format->audioEncoder) {
    const AVCodec* audioCodec = avcodec_find_encoder_by_name(format->audioEncoder);
    s.audio = avcodec_alloc_context3(audioCodec);
    s.audio->sample_fmt = format->samples;
    s.audio->sample_rate = format->sampleRate;
    av_channel_layout_default(&s.audio->ch_layout, 1);
    s.audio->time_base = {1, format->sampleRate};
    if (format->audioBitrate > 0) s.audio->bit_rate = format->audioBitrate;
    if (std::strcmp(format->audioEncoder, "aac") == 0) av_opt_set(s.audio->priv_data, "aac_coder", "fast", 0);
    if (s.muxer->oformat->flags & AVFMT_GLOBALHEADER) s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((result = avcodec_open2(s.audio, audioCodec, nullptr)) < 0)
      return fail(h, std::string(format->audioEncoder) + ": " + avError(result));
    s.audioStream = avformat_new_stream(s.muxer, nullptr);
    avcodec_parameters_from_context(s.audioStream->codecpar, s.audio);
    s.audioStream->time_base = s.audio->time_base;
    AVChannelLayout mono = {};
    av_channel_layout_default(&mono, 1);
    if ((result = swr_alloc_set_opts2(&s.resampler, &s.audio->ch_layout, s.audio->sample_fmt, s.audio->sample_rate,
                                      &mono, AV_SAMPLE_FMT_S16, SOUND_RATE, 0, nullptr)) < 0 ||
        (result = swr_init(s.resampler)) < 0)
      return fail(h, avError(result));
    const int size = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
    s.fifo = av_audio_fifo_alloc(s.audio->sample_fmt, 1, size);
    s.samples = av_frame_alloc();
    s.samples->format = s.audio->sample_fmt;
    s.samples->sample_rate = s.audio->sample_rate;
    s.samples->nb_samples = size;
    av_channel_layout_copy(&s.samples->ch_layout, &s.audio->ch_layout);
    if ((result = av_frame_get_buffer(s.samples, 0)) < 0) return fail(h, avError(result));
  }

  // The header goes out at once, so an unwritable target is found now.
  if ((result = avio_open(&s.muxer->pb, s.out->path().c_str(), AVIO_FLAG_WRITE)) < 0) return fail(h, avError(result));
  AVDictionary* muxOptions = nullptr;
  if (std::strcmp(format->muxer, "webp") == 0) av_dict_set(&muxOptions, "loop", "0", 0);  // for ever
  result = avformat_write_header(s.muxer, &muxOptions);
  av_dict_free(&muxOptions);
  if (result < 0) return fail(h, avError(result));
  s.headerWritten = true;
  avio_flush(s.muxer->pb);
  if (s.muxer->pb->error < 0) return fail(h, avError(s.muxer->pb->error));
  startEncoders(s);
  return true;
}

// ---- Writing

bool writePicture(void* film, const uint32_t* pixels, int64_t repeat) {
  Handle& h = handleOf(film);
  if (!h.state) return false;
  State& s = *h.state;
  if (const int failure = s.failed(); failure < 0) return fail(h, avError(failure));
  if (repeat <= 0) return true;
  const Picture picture(av_buffer_pool_get(s.pictures), [](AVBufferRef* b) { av_buffer_unref(&b); });
  if (!picture) return fail(h, avError(AVERROR(ENOMEM)));
  std::memcpy(picture->data, pixels, static_cast<size_t>(picture->size));
  // Cut where a segment ends, each piece to its segment's thread.
  while (repeat > 0) {
    const int64_t segment = s.videoPts / s.segmentFrames;
    const int64_t count = std::min(repeat, s.segmentFrames - s.videoPts % s.segmentFrames);
    bool queued = s.push({picture, s.videoPts, count, segment});
    s.videoPts += count;
    repeat -= count;
    if (queued && s.videoPts % s.segmentFrames == 0) queued = s.push({nullptr, 0, 0, segment});
    if (!queued) return fail(h, avError(s.failed()));
  }
  return true;
}

bool writeSound(void* film, const int16_t* values, size_t count) {
  Handle& h = handleOf(film);
  if (!h.state) return false;
  State& s = *h.state;
  if (const int failure = s.failed(); failure < 0) return fail(h, avError(failure));
  if (!s.audio || count == 0) return true;
  const int room = swr_get_out_samples(s.resampler, static_cast<int>(count));
  std::vector<uint8_t> converted(static_cast<size_t>(room) * av_get_bytes_per_sample(s.audio->sample_fmt));
  uint8_t* out[1] = {converted.data()};
  const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(values)};
  const int made = swr_convert(s.resampler, out, room, in, static_cast<int>(count));
  if (made < 0) return fail(h, avError(made));
  if (av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(out), made) != made)
    return fail(h, avError(AVERROR(ENOMEM)));
  const int result = s.drainSound(false);
  return result < 0 ? fail(h, avError(result)) : true;
}

bool closeFilm(void* film) {
  Handle& h = handleOf(film);
  if (!h.state) return false;
  State& s = *h.state;
  int result = 0;
  if (s.audio) {
    // What the resampler still holds, then the rest of the FIFO.
    const int room = swr_get_out_samples(s.resampler, 0);
    if (room > 0) {
      std::vector<uint8_t> tail(static_cast<size_t>(room) * av_get_bytes_per_sample(s.audio->sample_fmt));
      uint8_t* out[1] = {tail.data()};
      const int made = swr_convert(s.resampler, out, room, nullptr, 0);
      if (made > 0) av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(out), made);
    }
    Packets packets;
    if ((result = s.drainSound(true)) < 0 || (result = encode(s.audio, nullptr, packets)) < 0 ||
        (result = s.writeLocked(packets, s.audioStream, s.audio->time_base)) < 0)
      return fail(h, avError(result));
  }
  // The segment under way ends here; the threads write what they hold.
  if (s.videoPts % s.segmentFrames != 0 && !s.push({nullptr, 0, 0, s.videoPts / s.segmentFrames}))
    return fail(h, avError(s.failed()));
  s.finish();
  if ((result = s.failed()) < 0) return fail(h, avError(result));
  if ((result = av_write_trailer(s.muxer)) < 0) return fail(h, avError(result));
  if (s.muxer->pb->error < 0) return fail(h, avError(s.muxer->pb->error));
  if ((result = avio_closep(&s.muxer->pb)) < 0) return fail(h, avError(result));
  const bool committed = s.out->commit();  // says why when it cannot
  h.state.reset();
  return committed;
}

// ---- The module's calls

const VideoModuleCalls CALLS = {
    .create = [] { return static_cast<void*>(new (std::nothrow) Handle()); },
    .destroy = [](void* film) { delete static_cast<Handle*>(film); },
    .open = openFilm,
    .picture = writePicture,
    .sound = writeSound,
    .close = closeFilm,
    .discard = discardFilm,
    .isOpen = [](const void* film) { return handleOf(film).state != nullptr; },
    .error = [](const void* film) { return handleOf(film).error.c_str(); },
};

}  // namespace

}  // namespace praxi

extern "C" __attribute__((visibility("default"))) const praxi::VideoModuleCalls* praxiVideoModule() {
  return &praxi::CALLS;
}

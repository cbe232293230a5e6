// VideoEncoder: the film module, the one place that links FFmpeg's libraries
// (libavformat, libavcodec, libswscale, libswresample, libavutil). VideoFile
// loads it at its first open and reaches it through the call table of
// VideoModule.h, so a run that films nothing never loads those libraries.
//
// Pictures: held as one converted frame, sent again for every repeat (the
// encoders reference it, so it is made writable before it changes). The
// lossless format gets the words themselves (bgr0 is 0x00RRGGBB in memory),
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
#include <libavutil/channel_layout.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace praxi {

namespace {

// ---- Formats -----------------------------------------------------------------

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

const Format FORMATS[] = {
    {".mp4", "mp4", "H.264", "libx264", AV_PIX_FMT_YUV420P, "AAC", "aac", AV_SAMPLE_FMT_FLTP, 44100, 160000},
    {".webm", "webm", "VP9", "libvpx-vp9", AV_PIX_FMT_YUV420P, "Opus", "libopus", AV_SAMPLE_FMT_S16, 48000, 128000},
    {".mkv", "matroska", "FFV1", "ffv1", AV_PIX_FMT_BGR0, "FLAC", "flac", AV_SAMPLE_FMT_S16, 44100, 0},
    {".webp", "webp", "WebP", "libwebp_anim", AV_PIX_FMT_YUV420P, nullptr, nullptr, AV_SAMPLE_FMT_NONE, 0, 0},
};

bool endsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() > n && text.compare(text.size() - n, n, tail) == 0;
}

const Format* formatOf(const std::string& path) {
  for (const Format& f : FORMATS)
    if (endsWith(path, f.extension)) return &f;
  return nullptr;
}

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

// ---- State -------------------------------------------------------------------

constexpr int32_t SOUND_RATE = VideoFile::SOUND_RATE;

// FFmpeg's side of one open film file.
struct State {
  std::unique_ptr<OutputFile> out;  // first in, last out: removed after the muxer let go of it
  const Format* format = nullptr;
  VideoSettings settings;
  AVFormatContext* muxer = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* small = nullptr;  // yuv444p at the source size, for an even scale
  AVFrame* samples = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVAudioFifo* fifo = nullptr;
  int64_t videoPts = 0;
  int64_t audioPts = 0;  // in the encoder's samples
  bool headerWritten = false;

  ~State() {
    if (muxer && muxer->pb) avio_closep(&muxer->pb);
    avformat_free_context(muxer);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    av_frame_free(&picture);
    av_frame_free(&small);
    av_frame_free(&samples);
    av_packet_free(&packet);
    sws_freeContext(scaler);
    swr_free(&resampler);
    if (fifo) av_audio_fifo_free(fifo);
  }

  // Sends a frame (null: the end) and writes every packet that comes out.
  int encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    int result = avcodec_send_frame(codec, frame);
    while (result >= 0) {
      result = avcodec_receive_packet(codec, packet);
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return 0;
      if (result < 0) return result;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      result = av_interleaved_write_frame(muxer, packet);
      if (result >= 0 && muxer->pb->error < 0) result = muxer->pb->error;
    }
    return result;
  }

  // Encodes whole encoder frames from the FIFO; with `last` also the rest,
  // padded with silence where the encoder wants full frames.
  int drainSound(bool last) {
    const int size = audio->frame_size > 0 ? audio->frame_size : 1024;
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
      result = encode(audio, audioStream, samples);
      if (result < 0) return result;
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

// ---- Opening -----------------------------------------------------------------

void setOption(AVCodecContext* codec, const char* name, const std::string& value) {
  av_opt_set(codec->priv_data, name, value.c_str(), 0);
}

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
    // 1024-pixel width allows; more threads only wait on each other). The
    // screen-content tuning suits flat colours and hard edges: a third smaller
    // at a better worst frame. crf 37 looks at least as good as the .mp4's
    // default in its worst frame and on average, and ends smaller.
    setOption(codec, "deadline", "realtime");
    setOption(codec, "cpu-used", "8");
    setOption(codec, "row-mt", "1");
    setOption(codec, "tile-columns", "2");
    setOption(codec, "tune-content", "screen");
    codec->thread_count = std::min(av_cpu_count(), 8);
    if (s.bitrate <= 0) {
      codec->bit_rate = 0;
      setOption(codec, "crf", std::to_string(s.crf >= 0 ? s.crf : 37));
    }
  } else if (encoder == "ffv1") {
    codec->level = 3;
    setOption(codec, "slicecrc", "1");
  }
}

void discardFilm(void* film) { handleOf(film).state.reset(); }

// Before the file exists the reason waits in error(); after, OutputFile says
// it (one line) and removes the file.
bool fail(Handle& h, const std::string& reason) {
  if (h.state && h.state->out) {
    h.state->out->fail(reason);
    h.error.clear();
  } else {
    h.error = h.path + ": " + reason;
  }
  h.state.reset();
  return false;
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
  s.packet = av_packet_alloc();

  // Video.
  const AVCodec* videoCodec = avcodec_find_encoder_by_name(format->videoEncoder);
  s.video = avcodec_alloc_context3(videoCodec);
  s.video->width = settings.width * settings.scale;
  s.video->height = settings.height * settings.scale;
  s.video->pix_fmt = format->pixels;
  s.video->time_base = {1, settings.fps};
  s.video->framerate = {settings.fps, 1};
  s.video->sample_aspect_ratio = {1, 1};
  if (format->pixels == AV_PIX_FMT_YUV420P) {
    s.video->colorspace = AVCOL_SPC_SMPTE170M;  // libswscale's default matrix
    s.video->color_range = AVCOL_RANGE_MPEG;
  }
  if (s.muxer->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  tune(s.video, *format, settings);
  if ((result = avcodec_open2(s.video, videoCodec, nullptr)) < 0)
    return fail(h, std::string(format->videoEncoder) + ": " + avError(result));
  s.videoStream = avformat_new_stream(s.muxer, nullptr);
  avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
  s.videoStream->time_base = s.video->time_base;
  s.videoStream->avg_frame_rate = s.video->framerate;
  s.picture = av_frame_alloc();
  s.picture->format = s.video->pix_fmt;
  s.picture->width = s.video->width;
  s.picture->height = s.video->height;
  if ((result = av_frame_get_buffer(s.picture, 0)) < 0) return fail(h, avError(result));
  if (format->pixels == AV_PIX_FMT_YUV420P && settings.scale % 2 == 0) {
    s.small = av_frame_alloc();
    s.small->format = AV_PIX_FMT_YUV444P;
    s.small->width = settings.width;
    s.small->height = settings.height;
    if ((result = av_frame_get_buffer(s.small, 0)) < 0) return fail(h, avError(result));
    s.scaler = sws_getContext(settings.width, settings.height, AV_PIX_FMT_BGR0, settings.width, settings.height,
                              AV_PIX_FMT_YUV444P, SWS_POINT, nullptr, nullptr, nullptr);
  } else if (format->pixels != AV_PIX_FMT_BGR0) {
    s.scaler = sws_getContext(settings.width, settings.height, AV_PIX_FMT_BGR0, s.video->width, s.video->height,
                              format->pixels, SWS_POINT, nullptr, nullptr, nullptr);
  }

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
  return true;
}

// ---- Writing -----------------------------------------------------------------

bool writePicture(void* film, const uint32_t* pixels, int64_t repeat) {
  Handle& h = handleOf(film);
  if (!h.state) return false;
  State& s = *h.state;
  if (repeat <= 0) return true;
  int result = av_frame_make_writable(s.picture);
  if (result < 0) return fail(h, avError(result));
  const VideoSettings& v = s.settings;
  const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(pixels)};
  const int stride[1] = {v.width * 4};
  AVFrame* out = s.picture;
  if (s.small) {
    sws_scale(s.scaler, source, stride, 0, v.height, s.small->data, s.small->linesize);
    enlarge<uint8_t>(s.small->data[0], s.small->linesize[0], v.width, v.height, v.scale, out->data[0],
                     out->linesize[0]);
    for (int plane : {1, 2})
      enlarge<uint8_t>(s.small->data[plane], s.small->linesize[plane], v.width, v.height, v.scale / 2, out->data[plane],
                       out->linesize[plane]);
  } else if (s.scaler) {
    sws_scale(s.scaler, source, stride, 0, v.height, out->data, out->linesize);
  } else {
    enlarge<uint32_t>(source[0], stride[0], v.width, v.height, v.scale, out->data[0], out->linesize[0]);
  }
  for (int64_t i = 0; i < repeat; ++i) {
    s.picture->pts = s.videoPts++;
    if ((result = s.encode(s.video, s.videoStream, s.picture)) < 0) return fail(h, avError(result));
  }
  return true;
}

bool writeSound(void* film, const int16_t* values, size_t count) {
  Handle& h = handleOf(film);
  if (!h.state) return false;
  State& s = *h.state;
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
    if ((result = s.drainSound(true)) < 0 || (result = s.encode(s.audio, s.audioStream, nullptr)) < 0)
      return fail(h, avError(result));
  }
  if ((result = s.encode(s.video, s.videoStream, nullptr)) < 0) return fail(h, avError(result));
  if ((result = av_write_trailer(s.muxer)) < 0) return fail(h, avError(result));
  if (s.muxer->pb->error < 0) return fail(h, avError(s.muxer->pb->error));
  if ((result = avio_closep(&s.muxer->pb)) < 0) return fail(h, avError(result));
  const bool committed = s.out->commit();  // says why when it cannot
  h.state.reset();
  return committed;
}

// ---- The module's calls --------------------------------------------------------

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

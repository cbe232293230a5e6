// Decoded: libavformat demuxes, libavcodec decodes, libswscale turns each
// picture into bgr0 words (exactly, for the bgr0 of the lossless format) and
// libswresample the sound into mono s16 at the stream's own rate.
#include "Decoded.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace praxi {

namespace {

// Decodes a film in one pass: decodeFilm opens the streams, records size and rates, then feeds
// each video or sound packet to its codec and lets the take lambda collect the finished frames.
// Pictures go to the caller's callback and sound is appended to film.sound. Decoder owns the
// library objects and frees them in its destructor, so an early return needs no cleanup. One
// packet, one frame and one picture buffer are reused throughout, so a callback that wants to keep
// a picture must copy it.
struct Decoder {
  AVFormatContext* input = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoIndex = -1, audioIndex = -1;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  ~Decoder() {
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_close_input(&input);
    sws_freeContext(scaler);
    swr_free(&resampler);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
};

AVCodecContext* openDecoder(AVFormatContext* input, int index) {
  const AVCodecParameters* parameters = input->streams[index]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
  // avcodec_free_context also sets context to null, so a failed setup returns null just as a
  // missing decoder does.
  if (!context || avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, codec, nullptr) < 0)
    avcodec_free_context(&context);
  return context;
}

}  // namespace

// Pass a fresh film: the frame count and the sound are added to what it already holds, and the
// picture index given to onPicture starts from film.frames.
bool decodeFilm(const std::string& path, DecodedFilm& film,
                const std::function<void(int64_t, const std::vector<uint32_t>&)>& onPicture, std::string& error) {
  av_log_set_level(AV_LOG_ERROR);
  Decoder d;
  if (avformat_open_input(&d.input, path.c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(d.input, nullptr) < 0)
    return error = "cannot open " + path, false;
  d.videoIndex = av_find_best_stream(d.input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  d.audioIndex = av_find_best_stream(d.input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (d.videoIndex < 0 || !(d.video = openDecoder(d.input, d.videoIndex))) return error = "no video in " + path, false;
  // Sound is optional: without a sound stream d.audio stays null and the sound fields are not
  // touched, but a stream that cannot be opened is an error.
  if (d.audioIndex >= 0 && !(d.audio = openDecoder(d.input, d.audioIndex)))
    return error = "bad sound in " + path, false;
  film.width = d.video->width;
  film.height = d.video->height;
  film.frameRate = av_q2d(d.input->streams[d.videoIndex]->avg_frame_rate);
  if (d.audio) {
    film.sampleRate = d.audio->sample_rate;
    AVChannelLayout mono = {};
    av_channel_layout_default(&mono, 1);
    // Input and output rates are equal, so only the channel layout and the sample format change.
    if (swr_alloc_set_opts2(&d.resampler, &mono, AV_SAMPLE_FMT_S16, d.audio->sample_rate, &d.audio->ch_layout,
                            d.audio->sample_fmt, d.audio->sample_rate, 0, nullptr) < 0 ||
        swr_init(d.resampler) < 0)
      return error = "cannot convert the sound of " + path, false;
  }
  std::vector<uint32_t> words(static_cast<size_t>(film.width) * film.height);

  auto take = [&](AVCodecContext* codec) {
    // A negative result ends the loop both when the codec needs more packets and when it is fully
    // drained.
    while (avcodec_receive_frame(codec, d.frame) >= 0) {
      if (codec == d.video) {
        // The cached context is reused while size and format stay the same and replaced when they
        // change, so the result must be stored back in d.scaler.
        d.scaler =
            sws_getCachedContext(d.scaler, d.frame->width, d.frame->height, static_cast<AVPixelFormat>(d.frame->format),
                                 film.width, film.height, AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr, nullptr);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(words.data())};
        const int stride[1] = {film.width * 4};
        sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.frame->height, out, stride);
        // Clears the unused fourth byte so that words compare equal on colour alone.
        for (uint32_t& w : words) w &= 0xFFFFFFu;
        onPicture(film.frames++, words);
      } else {
        const size_t at = film.sound.size();
        // Makes room for 64 values more than the frame holds, then trims to what was converted:
        // 1024 samples grow the vector by 1088, and if 1024 come out it shrinks by 64. A failed
        // conversion trims back to the old size.
        film.sound.resize(at + static_cast<size_t>(d.frame->nb_samples) + 64);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(film.sound.data() + at)};
        const int made = swr_convert(d.resampler, out, d.frame->nb_samples + 64,
                                     const_cast<const uint8_t**>(d.frame->extended_data), d.frame->nb_samples);
        film.sound.resize(at + static_cast<size_t>(made > 0 ? made : 0));
      }
      av_frame_unref(d.frame);
    }
  };
  while (av_read_frame(d.input, d.packet) >= 0) {
    AVCodecContext* codec = d.packet->stream_index == d.videoIndex   ? d.video
                            : d.packet->stream_index == d.audioIndex ? d.audio
                                                                     : nullptr;
    if (codec && avcodec_send_packet(codec, d.packet) >= 0) take(codec);
    av_packet_unref(d.packet);
  }
  // A null packet tells a codec that its input has ended, so it releases the frames it still
  // holds; without this the last pictures or sound could be lost.
  for (AVCodecContext* codec : {d.video, d.audio})
    if (codec && avcodec_send_packet(codec, nullptr) >= 0) take(codec);
  film.videoSeconds = film.frameRate > 0 ? static_cast<double>(film.frames) / film.frameRate : 0;
  if (d.audio) {
    const AVStream* stream = d.input->streams[d.audioIndex];
    // The duration counts in time_base units, so 2000 at 1/1000 is 2 seconds. Without one, the
    // mono values are divided by the rate: 88200 at 44100 also gives 2.
    film.soundSeconds = stream->duration != AV_NOPTS_VALUE
                            ? static_cast<double>(stream->duration) * av_q2d(stream->time_base)
                            : static_cast<double>(film.sound.size()) / film.sampleRate;
  }
  return true;
}

}  // namespace praxi

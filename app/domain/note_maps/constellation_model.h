#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace corvella {

// The statistics of the sampled similarities between the user's notes, as the backend reports them.
struct ConstellationStats
{
    int noteCount = 0;
    int sampled = 0;
    int pairCount = 0;
    std::optional<double> avgSimilarity;
    std::optional<double> stddevSimilarity;
    std::optional<double> q25Similarity;
    std::optional<double> q05Similarity;
};

struct ConstellationCandidate
{
    QString a;
    QString b;
    double similarity = 0;
};

// The backend's answer: the newest notes' ids, candidate pairs with their similarity, and the statistics.
struct ConstellationPayload
{
    ConstellationStats stats;
    QStringList notes;
    QList<ConstellationCandidate> candidates;

    // Tolerant: numbers that are not numbers read as 0 or absent, candidates that are not maps or have no
    // numeric "s" are skipped, and a missing or non-list "notes" or "candidates" reads as empty.
    static ConstellationPayload fromJson(const QJsonObject &reply);
};

struct ConstellationNoteInput
{
    QString id;
    QString title;
    QDateTime createdAt;
};

struct ConstellationEdge
{
    QString key; // "<a>|<b>", a sorting first
    QString a;
    QString b;
    double similarity = 0;
    double strength = 0; // in [0, 1]
};

struct ConstellationNode
{
    QString id;
    QString title;
    QDateTime createdAt;
    int degree = 0;
    int cluster = -1; // the cluster's rank, 0 the largest; -1 without a link
};

// All notes as a link graph: the nodes in the reply's order, the kept links strongest first, the clusters.
struct ConstellationModel
{
    QList<ConstellationNode> nodes;
    QList<ConstellationEdge> edges;
    ConstellationStats stats;
    std::optional<double> threshold;
    bool provisional = false;
    int clusterCount = 0;
    QStringList unlinked;

    bool drawable() const { return nodes.size() >= 2; }
};

// Whether the threshold rests on too few notes, and the threshold (none: no links at all).
std::pair<bool, std::optional<double>> constellationThreshold(const ConstellationStats &stats);

ConstellationModel buildConstellation(const QList<ConstellationNoteInput> &inputs, const ConstellationPayload &payload);

// The node that stands for a cluster: the most linked, then the newest, then the first.
std::optional<ConstellationNode> groupHub(const QList<ConstellationNode> &nodes);

} // namespace corvella
